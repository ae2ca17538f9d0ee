// The ends of a hunt through the real executable: the won and the lost panel tell themselves
// apart and carry the hunt's figures; a win's stars are saved as the level's best across runs,
// never lowered, and the menu's level buttons show them. And the desktop's pause key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HuntProcess.h"
#include "platform/prefs/PrefsStore.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::eventsOf;
using test::HuntProcess;

using test::objectNamed;
std::string text(const json& state, const std::string& name) {
    return objectNamed(state, name)["components"]["UILabel"]["text"].get<std::string>();
}
const json& results(const json& state) { return objectNamed(state, "HuntMaster")["components"]["HuntResults"]; }

// One run of level 1 with this script (and options); the final state.
json hunt(HuntProcess& p, const std::string& script, std::vector<std::string> more = {}) {
    p.write("s.jsonl", script);
    std::vector<std::string> args = {"--headless", "--scene", "2", "--level", "1", "--script", p.path("s.jsonl"),
                                     "--trace", "-", "--prefs", p.path("s.db")};
    args.insert(args.end(), more.begin(), more.end());
    const auto r = p.run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    return lines.empty() ? json::object() : lines.back();
}

const std::string kStarsFilled3 = "\u2605\u2605\u2605";

TEST(ScenarioResults, BestStarsAreKeptAcrossRunsNeverLoweredAndShownOnTheLevelButtons) {
    HuntProcess p;
    // A late win with no shot (20 s of 80 left, under a third; no hits): one star, a first best.
    json state = hunt(p, "{\"at\":60,\"remove\":\"Enemy\",\"tag\":true}\n", {"--seconds", "61"});
    EXPECT_EQ(results(state)["stars"], 1);
    EXPECT_EQ(text(state, "WonStars"), "\u2605\u2606\u2606");
    EXPECT_EQ(text(state, "WonBest"), "New best!");
    EXPECT_EQ(state["prefs"]["JStars1"], 1);
    // The bot: quick and sure, three stars.
    state = hunt(p, "", {"--autoplay", "--seconds", "40"});
    ASSERT_TRUE(objectNamed(state, "LevelComplet")["active"]) << "the bot won";
    EXPECT_EQ(results(state)["stars"], 3) << results(state).dump();
    EXPECT_GE(results(state)["accuracy"].get<int>(), 60);
    EXPECT_EQ(state["prefs"]["JStars1"], 3);
    // A quick win without a shot: two stars, and the best stays three.
    state = hunt(p, "{\"at\":2,\"remove\":\"Enemy\",\"tag\":true}\n", {"--seconds", "3"});
    EXPECT_EQ(results(state)["stars"], 2);
    EXPECT_EQ(text(state, "WonBest"), "Best " + kStarsFilled3);
    EXPECT_EQ(state["prefs"]["JStars1"], 3);
    // A loss writes nothing.
    state = hunt(p, "", {"--seconds", "81"});
    ASSERT_TRUE(objectNamed(state, "GameOver")["active"]);
    EXPECT_EQ(results(state)["stars"], 0);
    EXPECT_EQ(PrefsStore::open(p.path("s.db"))->getInt("JStars1"), 3) << "on disk after the runs";

    // The menu's Jungle levels: three stars under level 1, none won under level 2.
    p.write("m.jsonl", "{\"at\":1,\"call\":\"MenuManager.Play\"}\n");
    const auto r = p.run({"--headless", "--scene", "1", "--seconds", "2", "--script", p.path("m.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const json menu = HuntProcess::jsonLines(r.out).back();
    EXPECT_TRUE(objectNamed(menu, "JStars1")["active"]);
    EXPECT_EQ(text(menu, "JStars1"), kStarsFilled3);
    EXPECT_EQ(text(menu, "JStars2"), "\u2606\u2606\u2606");
}

TEST(ScenarioResults, TheWonAndTheLostPanelDifferAtAGlanceAndBothCarryTheFigures) {
    HuntProcess p;
    // A shot that misses (straight up into the sky), then the stags go: a win with 1 shot, 0 hits.
    const json won = hunt(p,
                          "{\"at\":0.2,\"axis\":\"Mouse Y\",\"value\":1,\"for\":0.6}\n{\"at\":1,\"press\":\"Fire3\"}\n"
                          "{\"at\":2,\"press\":\"Fire1\"}\n{\"at\":3,\"remove\":\"Enemy\",\"tag\":true}\n",
                          {"--seconds", "4"});
    const json lost = hunt(p, "", {"--seconds", "81"});
    ASSERT_TRUE(objectNamed(won, "LevelComplet")["active"]);
    ASSERT_TRUE(objectNamed(lost, "GameOver")["active"]);
    EXPECT_EQ(results(won)["shotsFired"], 1);
    EXPECT_EQ(results(won)["hits"], 0);
    const json& wonPanel = objectNamed(won, "LevelComplet")["components"]["UIWidget"];
    const json& lostPanel = objectNamed(lost, "GameOver")["components"]["UIWidget"];
    EXPECT_GT(wonPanel["color"][1].get<double>(), wonPanel["color"][0].get<double>()) << "the win is green";
    EXPECT_GT(lostPanel["color"][0].get<double>(), lostPanel["color"][1].get<double>()) << "the loss is red";
    EXPECT_NE(text(won, "LevelCompletTitle"), text(lost, "GameOverTitle"));
    EXPECT_NE(objectNamed(won, "LevelCompletIcon")["components"]["UIWidget"]["texture"],
              objectNamed(lost, "GameOverIcon")["components"]["UIWidget"]["texture"]);
    EXPECT_EQ(text(won, "WonTime"), "Time taken 0:03  \u00b7  1:16 left");
    EXPECT_EQ(text(won, "WonShots"), "Shots 1  \u00b7  hits 0  \u00b7  accuracy 0 %");
    EXPECT_EQ(text(lost, "LostTime"), "All 1:20 used  \u00b7  3 stags got away");
    EXPECT_EQ(text(lost, "LostShots"), "Shots 0  \u00b7  hits 0  \u00b7  accuracy 0 %");
}

// P pauses and resumes (the clock stands while paused), Escape still opens the quit prompt, and P
// does nothing over the prompt.
TEST(ScenarioResults, ThePauseKeyPausesAndResumesAndEscapeStillAsksToQuit) {
    HuntProcess p;
    p.write("s.jsonl",
            "{\"at\":1,\"key\":\"P\"}\n{\"at\":1.5,\"dump\":true}\n{\"at\":2.5,\"dump\":true}\n"
            "{\"at\":3,\"key\":\"P\"}\n{\"at\":3.5,\"dump\":true}\n"
            "{\"at\":4,\"key\":\"Escape\",\"for\":0.1}\n{\"at\":4.5,\"key\":\"P\"}\n{\"at\":5,\"dump\":true}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "5.2", "--script", p.path("s.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = eventsOf(HuntProcess::jsonLines(r.out), "state");
    ASSERT_GE(states.size(), 4u);
    auto master = [](const json& s) { return objectNamed(s, "HuntMaster")["components"]["MasterChild"]; };
    EXPECT_TRUE(master(states[0])["isPaused"]);
    EXPECT_TRUE(objectNamed(states[0], "Pause")["active"]);
    EXPECT_FALSE(objectNamed(states[0], "PlayMode")["active"]);
    EXPECT_EQ(master(states[0])["Levelstime"], master(states[1])["Levelstime"]) << "the clock stands while paused";
    EXPECT_FALSE(master(states[2])["isPaused"]);
    EXPECT_FALSE(objectNamed(states[2], "Pause")["active"]);
    EXPECT_TRUE(objectNamed(states[2], "PlayMode")["active"]);
    EXPECT_LT(master(states[2])["Levelstime"].get<double>(), master(states[1])["Levelstime"].get<double>());
    EXPECT_TRUE(objectNamed(states[3], "Escape")["active"]);
    EXPECT_FALSE(master(states[3])["isPaused"]) << "P over the quit prompt does nothing";
}

}  // namespace
}  // namespace hunt
