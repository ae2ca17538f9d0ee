// The quit prompt over each state of a hunt, through the real executable and content: Escape, a
// tap on No, then a tap on a button of the state the prompt opened over. The hunt's panels all sit
// on one rect, so that last tap lands where Yes was: the game must not quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::eventsOf;
using test::HuntProcess;

// Centres of the hunt scene's buttons, in pixels of the default 1280 by 800 screen.
constexpr const char* kPauseButton = "[1205,59]";
constexpr const char* kFirstRow = "[640,401]";   // Resume, Next level, Try again; Yes on the prompt
constexpr const char* kSecondRow = "[640,477]";  // Restart, Main menu, Play again; No on the prompt

// The prompt opened at `t` (a state written while it is up), answered No half a second later, then
// the state's button tapped.
std::string promptThenTap(double t, const char* button) {
    auto at = [](double s) { return "{\"at\":" + std::to_string(s); };
    return at(t) + ",\"key\":\"Escape\",\"for\":0.1}\n" + at(t + 0.4) + ",\"dump\":true}\n" + at(t + 0.5) + ",\"tap\":" +
           kSecondRow + "}\n" + at(t + 1) + ",\"tap\":" + button + "}\n";
}

bool activeIn(const json& state, const std::string& name) {
    for (const json& o : state["objects"])
        if (o["name"] == name) return o["active"];
    ADD_FAILURE() << "no object " << name;
    return false;
}

struct PromptCase {
    const char* name;
    const char* level;
    const char* fps;
    double promptAt;         // seconds
    std::string before;      // script lines that bring the hunt into the state
    const char* button;      // the state's own button, tapped after No
    int sceneAfter;          // the scene the button loads; -1: none
    const char* shownAfter;  // the panel that shows at the end when the scene stays
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

struct ScenarioQuitPrompt : ::testing::TestWithParam<PromptCase> {};

TEST_P(ScenarioQuitPrompt, NoGivesBackTheStateUnderItAndItsButtonsWork) {
    const PromptCase& c = GetParam();
    HuntProcess p;
    p.write("s.jsonl", c.before + promptThenTap(c.promptAt, c.button));
    const std::string end = std::to_string(c.promptAt + 1.5);
    const auto r = p.run({"--headless", "--scene", "2", "--level", c.level, "--fps", c.fps, "--seconds", end, "--script",
                          p.path("s.jsonl"), "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    EXPECT_TRUE(eventsOf(lines, "quit").empty()) << "the tap after No quit the game";
    const auto states = eventsOf(lines, "state");
    ASSERT_GE(states.size(), 2u);
    EXPECT_TRUE(activeIn(states[0], "Escape")) << "the prompt was up before No";
    const auto scenes = eventsOf(lines, "scene");
    if (c.sceneAfter < 0) {
        EXPECT_EQ(scenes.size(), 1u);
        const json& state = lines.back();
        EXPECT_TRUE(activeIn(state, c.shownAfter));
        for (const char* panel : {"Escape", "GameOver", "LevelComplet", "Pause"})
            EXPECT_EQ(activeIn(state, panel), panel == std::string(c.shownAfter)) << panel;
    } else {
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[1]["index"], c.sceneAfter);
        EXPECT_GT(scenes[1]["t"].get<double>(), c.promptAt + 1) << "loaded by the last tap";
    }
}

const std::string kWin = "{\"at\":1,\"remove\":\"Enemy\",\"tag\":true}\n";

INSTANTIATE_TEST_SUITE_P(
    States, ScenarioQuitPrompt,
    ::testing::Values(PromptCase{"Playing", "1", "60", 1, "", kPauseButton, -1, "Pause"},
                      PromptCase{"PausedResume", "1", "60", 1.5, std::string("{\"at\":1,\"tap\":") + kPauseButton + "}\n",
                                 kFirstRow, -1, "PlayMode"},
                      PromptCase{"WonNextLevel", "1", "60", 1.5, kWin, kFirstRow, 1, ""},
                      PromptCase{"WonPlayAgain", "1", "60", 1.5, kWin, kSecondRow, 2, ""},
                      PromptCase{"LostTryAgain", "13", "20", 71, "", kFirstRow, 2, ""}),  // Mountain 1 has 70 s
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hunt
