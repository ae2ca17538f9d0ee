// The rifle and the bot through the real executable, headless, read from the trace.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/HuntProcess.h"
#include "platform/content/Content.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/terrain/Heightfield.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::HuntProcess;

TEST(ScenarioPlayer, TheBotWinsLevelOneThroughTheControlsAndTheUnlockIsOnDisk) {
    HuntProcess p;
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--autoplay", "--seconds", "40", "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    std::map<int64_t, double> shellSpawns;  // id -> time
    int bullets = 0, shooted = 0, shellsGone = 0;
    for (const json& l : lines) {
        if (l["event"] == "spawn" && l["template"] == "GoodBullet") ++bullets;
        if (l["event"] == "spawn" && l["template"] == "Shell") shellSpawns[l["id"].get<int64_t>()] = l["t"].get<double>();
        if (l["event"] == "log" && l["text"] == "Shooted") ++shooted;
        if (l["event"] == "destroy" && l["object"] == "Shell") {
            const auto it = shellSpawns.find(l["id"].get<int64_t>());
            ASSERT_NE(it, shellSpawns.end());
            EXPECT_NEAR(l["t"].get<double>() - it->second, 2.0, 1.5 / 60) << "a shell goes 2 s after it is thrown";
            ++shellsGone;
        }
    }
    EXPECT_GT(bullets, 0);
    EXPECT_EQ(static_cast<int>(shellSpawns.size()), bullets) << "one shell per shot";
    EXPECT_GT(shellsGone, 0);
    EXPECT_GT(shooted, 0) << "at least one stag was hit in the body";
    const json& state = lines.back();
    ASSERT_EQ(state["event"], "state");
    bool won = false;
    for (const json& o : state["objects"])
        if (o["name"] == "LevelComplet") won = o["active"];
    EXPECT_TRUE(won);
    EXPECT_EQ(state["prefs"]["JL2"], 1);
    auto store = PrefsStore::open(p.path("s.db"));
    EXPECT_EQ(store->getInt("JL2"), 1) << "the unlock is on disk after the process ends";
}

// The height of the dumped object's Terrain under (x, z), read from its heightmap like the game does.
double groundUnder(const json& ground, double x, double z) {
    const json& t = ground["components"]["Terrain"];
    Heightfield field;
    std::string error;
    EXPECT_TRUE(Heightfield::load(defaultContentDir() + "/" + t["heightmap"].get<std::string>(), t["size"][0], t["size"][1],
                                  t["heightRange"][0], t["heightRange"][1], field, error))
        << error;
    const json& at = ground["pos"];
    return at[1].get<double>() + field.heightAt(float(x - at[0].get<double>()), float(z - at[2].get<double>()));
}

// One shot in the hunt scene: its shell drops from the rifle onto the terrain and lies still there
// until it goes, 2 s after the shot.
TEST(ScenarioPlayer, AShellLandsOnTheGroundAndRestsThereUntilItGoes) {
    HuntProcess p;
    p.write("shot.jsonl",
            "{\"at\":0.5,\"press\":\"Fire3\"}\n{\"at\":1,\"press\":\"Fire1\"}\n"
            "{\"at\":2.2,\"dump\":true}\n{\"at\":2.9,\"dump\":true}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "3.2", "--script", p.path("shot.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> rests;  // the shell in each dump
    json ground;              // the terrain the player starts on
    double thrown = -1, gone = -1;
    for (const json& l : HuntProcess::jsonLines(r.out)) {
        if (l["event"] == "spawn" && l["template"] == "Shell") thrown = l["t"];
        if (l["event"] == "destroy" && l["object"] == "Shell") gone = l["t"];
        if (l["event"] == "state" && l["t"].get<double>() < 3)
            for (const json& o : l["objects"]) {
                if (o["name"] == "Shell") rests.push_back(o["pos"]);
                if (o["name"] == "JungleGround") ground = o;
            }
    }
    ASSERT_GE(thrown, 0) << "the shot throws a shell";
    ASSERT_EQ(rests.size(), 2u) << "the shell is still there 1.2 s and 1.9 s after the shot";
    ASSERT_TRUE(ground.contains("components")) << "the dump shows the level's terrain";
    for (const json& pos : rests) {
        const double top = groundUnder(ground, pos[0], pos[2]);
        EXPECT_GT(pos[1].get<double>(), top - 0.005) << "not sunk into the ground at " << top << ": " << pos;
        EXPECT_LT(pos[1].get<double>(), top + 0.05) << "lying on the ground at " << top << ": " << pos;
    }
    for (int k : {0, 1, 2}) EXPECT_NEAR(rests[0][k].get<double>(), rests[1][k].get<double>(), 0.01) << "at rest";
    EXPECT_NEAR(rests[0][0].get<double>(), 0, 3) << "near the player, not flung away";
    EXPECT_NEAR(gone - thrown, 2.0, 1.5 / 60);
}

}  // namespace
}  // namespace hunt
