// The first-hunt briefing through the real executable, with one settings file across runs: the
// first Jungle hunt launched from the menu shows it (the clock waiting) until Space closes it;
// the next run's Jungle hunt shows none; the menu's "How to play" shows the help in both runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::HuntProcess;

bool active(const json& state, const std::string& name) { return test::objectNamed(state, name).value("active", false); }

std::vector<json> dumps(HuntProcess& p, const std::string& script, double seconds) {
    p.write("s.jsonl", script);
    const auto r = p.run({"--headless", "--scene", "1", "--seconds", std::to_string(seconds), "--script", p.path("s.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> states;
    for (const json& l : HuntProcess::jsonLines(r.out))
        if (l["event"] == "state") states.push_back(l);
    return states;
}

TEST(ScenarioBriefing, ShownOncePerAreaAcrossRunsAndHowToPlayAlways) {
    HuntProcess p;
    const std::string howToPlay =
        "{\"at\":0.5,\"call\":\"MenuManager.HowToPlay\"}\n{\"at\":0.8,\"dump\":true}\n{\"at\":0.9,\"call\":\"MenuManager.BackMenu\"}\n";
    // The loading panel takes 3 s: the hunt is up from t = 4.
    auto states = dumps(p, howToPlay + "{\"at\":1,\"call\":\"GameMaster.JLevel1\"}\n{\"at\":5,\"dump\":true}\n"
                                       "{\"at\":6,\"dump\":true}\n{\"at\":6.5,\"key\":\"Space\"}\n{\"at\":7,\"dump\":true}\n",
                        7.5);
    ASSERT_GE(states.size(), 4u);
    EXPECT_TRUE(active(states[0], "HowToPlay"));
    EXPECT_FALSE(active(states[0], "MainMenu"));
    EXPECT_TRUE(active(states[1], "Briefing")) << "the first Jungle hunt";
    const auto clock = [](const json& s) { return test::objectNamed(s, "HuntMaster")["components"]["MasterChild"]["Levelstime"]; };
    EXPECT_EQ(clock(states[1]), clock(states[2])) << "the clock waits for the card";
    EXPECT_FALSE(active(states[3], "Briefing")) << "Space closed it";
    EXPECT_EQ(states[3]["prefs"]["JBriefed"], 1);

    states = dumps(p, howToPlay + "{\"at\":1,\"call\":\"GameMaster.JLevel2\"}\n{\"at\":5,\"dump\":true}\n", 5.5);
    ASSERT_GE(states.size(), 2u);
    EXPECT_TRUE(active(states[0], "HowToPlay")) << "How to play, whatever has been read";
    EXPECT_FALSE(active(states[1], "Briefing")) << "the Jungle was briefed in the run before";
}

}  // namespace
}  // namespace hunt
