// Whole flows through the real executable, headless: what a tester sees in the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::eventsOf;
using test::HuntProcess;


// Runs the executable to its end and reads the trace it wrote to standard output, one JSON object
// a line. Seven seconds leave one second after the switch at 6, so the closing state already
// belongs to the menu. The prefs path lies in this HuntProcess's own folder, which keeps the run
// off the user's settings.
TEST(ScenarioStartup, TheStartUpScreenHandsOverToTheMenuAfterSixSeconds) {
    HuntProcess p;
    const auto r = p.run({"--headless", "--seconds", "7", "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    const auto scenes = eventsOf(lines, "scene");
    // Fatal on purpose: the indexing below needs both entries, and a third scene would mean the
    // menu had moved on by itself.
    ASSERT_EQ(scenes.size(), 2u) << r.out;
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[0]["t"], 0);
    EXPECT_EQ(scenes[1]["index"], 1);
    EXPECT_EQ(scenes[1]["t"], 6.0);
    // 6 s x 60 frames a second = frame 360.
    EXPECT_EQ(scenes[1]["frame"], 360);
    // Seven seconds at 60 frames a second: frames 0 to 419, the final state stamped with the last.
    const json& last = lines.back();
    EXPECT_EQ(last["event"], "state");
    EXPECT_EQ(last["frame"], 419);
    EXPECT_EQ(last["scene"]["index"], 1);
}

// The call at 6.5 comes after the menu has loaded at 6.0, and the hunt follows at 6.5 + 3 = 9.5.
// The dump at 9.6 therefore already sees the hunt, as does the final state at 10.
TEST(ScenarioStartup, AScriptedLevelChoiceLoadsTheHuntThreeSecondsLater) {
    HuntProcess p;
    p.write("level.jsonl", "{\"at\":6.5,\"call\":\"GameMaster.DLevel3\"}\n{\"at\":9.6,\"dump\":true}\n");
    const auto r = p.run({"--headless", "--seconds", "10", "--script", p.path("level.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    const auto scenes = eventsOf(lines, "scene");
    ASSERT_EQ(scenes.size(), 3u) << r.out;
    EXPECT_EQ(scenes[2]["index"], 2);
    EXPECT_EQ(scenes[2]["name"], "1");
    EXPECT_NEAR(scenes[2]["t"].get<double>(), 9.5, 1e-9);
    const auto states = eventsOf(lines, "state");
    ASSERT_EQ(states.size(), 2u);  // the dump and the final one
    for (const json& s : states) {
        EXPECT_EQ(s["scene"]["name"], "1");
        // Levels are numbered through all the areas: Desert starts at 7, so its third level is 7 +
        // 2 = 9.
        EXPECT_EQ(s["statics"]["LevelNo"], 9);
    }
    EXPECT_EQ(states[0]["t"], 9.6);
}

// Both taps hit button centres: 490 + 300/2 = 640 and 260 + 80/2 = 300 for Play, then 250 + 150/2
// = 325 and 190 + 56/2 = 218 for the level. The second must come later, once the first has opened
// the selection.
TEST(ScenarioStartup, TappingALevelButtonInTheMenuStartsThatLevel) {
    HuntProcess p;
    // Play sits at [490, 260, 300, 80] on the 1280x800 reference screen; it opens the level
    // selection, where Jungle level 1's button sits at [250, 190, 150, 56].
    p.write("tap.jsonl", "{\"at\":6.3,\"tap\":[640,300]}\n{\"at\":6.5,\"tap\":[325,218]}\n");
    const auto r = p.run({"--headless", "--seconds", "10", "--script", p.path("tap.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    const auto scenes = eventsOf(lines, "scene");
    ASSERT_EQ(scenes.size(), 3u) << r.out;
    EXPECT_EQ(scenes[2]["name"], "1");
    EXPECT_EQ(lines.back()["statics"]["LevelNo"], 1);
}

TEST(ScenarioStartup, LevelAndSceneOptionsStartWhereAsked) {
    HuntProcess p;
    // One frame is enough, because the starting scene is traced at frame 0 and the final state
    // still follows.
    const auto byName = p.run({"--headless", "--frames", "1", "--scene", "Menu", "--level", "12", "--trace", "-",
                               "--prefs", p.path("s.db")});
    ASSERT_EQ(byName.status, 0) << byName.err;
    auto lines = HuntProcess::jsonLines(byName.out);
    // Calling front() or back() on an empty vector is undefined, so an empty trace has to end the
    // test here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "scene");
    EXPECT_EQ(lines.front()["index"], 1);
    EXPECT_EQ(lines.back()["statics"]["LevelNo"], 12);

    // A number is an index: the hunt scene named "1" is index 2.
    const auto byIndex = p.run({"--headless", "--frames", "1", "--scene", "2", "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(byIndex.status, 0) << byIndex.err;
    lines = HuntProcess::jsonLines(byIndex.out);
    const auto scenes = eventsOf(lines, "scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front()["name"], "1");
    EXPECT_EQ(scenes.front()["frame"], 0);
}

TEST(ScenarioStartup, TheClassicListStartsAtItsTitle) {
    HuntProcess p;
    const auto r = p.run({"--headless", "--classic", "--frames", "1", "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "scene");
    EXPECT_EQ(lines.front()["index"], 0);
    // The index cannot tell the two lists apart, since the normal run also begins at 0; the name
    // can.
    EXPECT_NE(lines.front()["name"], "Startup");
}

}  // namespace
}  // namespace hunt
