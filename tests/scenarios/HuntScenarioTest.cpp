// Whole hunts through the real executable, headless, read from the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HuntProcess.h"
#include "platform/prefs/PrefsStore.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::eventsOf;
using test::HuntProcess;


// Gives null when nothing has the name. Of several objects that share one, such as the stags, it
// finds the first.
const json* objectNamed(const json& state, const std::string& name) {
    for (const json& o : state["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(ScenarioHunt, MountainLevelThreeSpawnsSixStagsAtItsPointsAndCountsDown) {
    HuntProcess p;
    // Level numbers run on through the areas, six to each, so 15 = 12 + 3 is the third level of
    // the third area.
    const auto r = p.run({"--headless", "--scene", "2", "--level", "15", "--seconds", "2.5", "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    const auto spawns = eventsOf(lines, "spawn");
    ASSERT_EQ(spawns.size(), 6u);
    const json& state = lines.back();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(spawns[i]["template"], "MountSTAG");
        EXPECT_EQ(spawns[i]["frame"], 0) << "stags exist before the first count";
        const json* point = objectNamed(state, "MSpawnpoints" + std::to_string(i + 1));
        ASSERT_NE(point, nullptr);
        // The step of 2 visits x and z and passes over the height.
        for (int k = 0; k < 3; k += 2) EXPECT_NEAR(spawns[i]["pos"][k].get<double>(), (*point)["pos"][k].get<double>(), 1e-3);
    }
    const json* time = objectNamed(state, "TimeLabel");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ((*time)["components"]["UILabel"]["text"], "1:47");
    EXPECT_EQ((*objectNamed(state, "StagsLabel"))["components"]["UILabel"]["text"], "6");
    // One stag with a speed above zero is enough; the others may be standing at this moment.
    int walking = 0;
    for (const json& o : state["objects"])
        if (o["name"] == "MountSTAG") walking += o["components"]["NavMeshAgent"]["speed"].get<double>() > 0;
    EXPECT_GT(walking, 0) << "stags set off toward their targets";
}

TEST(ScenarioHunt, ALevelLeftAloneIsLostWithOneAdAndNoKey) {
    HuntProcess p;
    // No script and no bot: 81 seconds outlast the level's clock, so time alone decides the hunt.
    const auto r = p.run({"--headless", "--scene", "2", "--level", "7", "--seconds", "81", "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    int shows = 0;
    for (const json& a : eventsOf(lines, "ad")) shows += a["action"] == "show";
    EXPECT_EQ(shows, 1);
    // Starting straight in the hunt scene keeps the menu's own preference writes out of the trace,
    // so the list can be required to be empty.
    EXPECT_TRUE(eventsOf(lines, "prefs").empty()) << "a lost hunt writes nothing";
    const json& state = lines.back();
    const json& master = (*objectNamed(state, "HuntMaster"))["components"]["MasterChild"];
    EXPECT_EQ(master["isGameOver"], true);
    EXPECT_EQ(master["isCompleted"], false);
    EXPECT_EQ((*objectNamed(state, "GameOver"))["active"], true);
    EXPECT_EQ((*objectNamed(state, "PlayMode"))["active"], false);
}

TEST(ScenarioHunt, AWonLevelWritesItsKeyDurablyAndNextLevelReachesTheMenu) {
    HuntProcess p;
    // Removing everything tagged Enemy at 1 s stands in for the shooting; half a second later the
    // call leaves the won hunt.
    p.write("win.jsonl", "{\"at\":1,\"remove\":\"Enemy\",\"tag\":true}\n{\"at\":1.5,\"call\":\"MasterChild.nextLevel\"}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "2", "--script", p.path("win.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    std::vector<json> writes;  // the menu's own start writes and saves the two switches as well
    for (const json& w : eventsOf(lines, "prefs"))
        if (w.value("key", "") == "JL2") writes.push_back(w);
    ASSERT_EQ(writes.size(), 1u) << "the key is written once: later frames repeat the same value";
    // Frame 60 is 1 s at 60 frames a second: the unlock is written in the very frame the enemies
    // vanish, before nextLevel is called.
    EXPECT_EQ(writes[0]["frame"], 60);
    const auto scenes = eventsOf(lines, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["index"], 1);
    // The menu loads at the script's own 1.5 s, with no loading delay in between.
    EXPECT_EQ(scenes[1]["t"], 1.5);
    EXPECT_EQ(lines.back()["statics"]["SceneSelection"], 0) << "the menu opens on its main page, whatever the hunt left";
    // The process has ended by now, so this reads what reached the file and not what the game held
    // in memory.
    auto store = PrefsStore::open(p.path("s.db"));
    EXPECT_EQ(store->getInt("JL2"), 1) << "the unlock is on disk without a save";
}

}  // namespace
}  // namespace hunt

namespace hunt {
namespace {

// A hunt scene missing what its components look up at run time fails the content check, named.
TEST(ScenarioHunt, ContentCheckNamesWhatTheHuntLooksUp) {
    // Each row holds a file, the text to replace, its replacement, and the name the failed check
    // has to mention. The names are exact: "JungleSTAG " ends in a space, and dropping that space
    // is already enough to break the hunt.
    const test::ContentBreak cases[] = {
        {"scenes/hunt.json", "\"name\": \"LevelComplet\"", "\"name\": \"LevelComplete\"", "LevelComplet"},
        {"scenes/hunt.json", "\"name\": \"MSpawnpoints4\"", "\"name\": \"MSpawnpoint4\"", "MSpawnpoints4"},
        {"scenes/hunt.json", "\"name\": \"STarget3\"", "\"name\": \"STarget03\"", "STarget3"},
        {"templates.json", "\"JungleSTAG \"", "\"JungleSTAG\"", "JungleSTAG "},
    };
    for (const test::ContentBreak& c : cases) test::expectContentCheckRefuses(c);
}

}  // namespace
}  // namespace hunt
