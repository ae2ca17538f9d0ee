// The rifle and the bot through the real executable, headless, read from the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/HuntProcess.h"
#include "platform/content/Content.h"
#include "platform/core/MathUtil.h"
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
    // Several shells can be lying about at once under the same name, so each destroy is paired
    // with its spawn by id.
    std::map<int64_t, double> shellSpawns;  // id -> time
    int bullets = 0, shooted = 0, shellsGone = 0;
    for (const json& l : lines) {
        if (l["event"] == "spawn" && l["template"] == "GoodBullet") ++bullets;
        if (l["event"] == "spawn" && l["template"] == "Shell") shellSpawns[l["id"].get<int64_t>()] = l["t"].get<double>();
        if (l["event"] == "log" && l["text"] == "Shooted") ++shooted;
        if (l["event"] == "destroy" && l["object"] == "Shell") {
            const auto it = shellSpawns.find(l["id"].get<int64_t>());
            // Stops here when a shell goes that was never seen to spawn, since the next line reads
            // through the iterator.
            ASSERT_NE(it, shellSpawns.end());
            // The margin is one and a half frames, 0.025 s: a timer looked at once a frame can run
            // out up to a frame late.
            EXPECT_NEAR(l["t"].get<double>() - it->second, 2.0, 1.5 / 60) << "a shell goes 2 s after it is thrown";
            ++shellsGone;
        }
    }
    // Without this, a bot that never fired would pass the next check with zero shells for zero
    // shots.
    EXPECT_GT(bullets, 0);
    EXPECT_EQ(static_cast<int>(shellSpawns.size()), bullets) << "one shell per shot";
    // Fewer shells may go than were thrown, because those from the last two seconds are still
    // lying there when the run ends.
    EXPECT_GT(shellsGone, 0);
    EXPECT_GT(shooted, 0) << "at least one stag was hit in the body";
    const json& state = lines.back();
    ASSERT_EQ(state["event"], "state");
    bool won = false;
    for (const json& o : state["objects"])
        if (o["name"] == "LevelComplet") won = o["active"];
    EXPECT_TRUE(won);
    EXPECT_EQ(state["prefs"]["JL2"], 1);
    // Opened after the game has exited, so the value comes from the file, while the state above
    // shows what the running game held.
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
    // The heightfield takes coordinates measured from the terrain's own position, so that is
    // subtracted first and its height added back at the end. For a terrain at x = -50, a world x
    // of 3 is looked up at 53.
    const json& at = ground["pos"];
    return at[1].get<double>() + field.heightAt(float(x - at[0].get<double>()), float(z - at[2].get<double>()));
}

// One shot in the hunt scene: its shell drops from the rifle onto the terrain and lies still there
// until it goes, 2 s after the shot.
TEST(ScenarioPlayer, AShellLandsOnTheGroundAndRestsThereUntilItGoes) {
    HuntProcess p;
    // The scope goes on at 0.5 s and the shot follows at 1 s, so the shell is due to go at 3 s.
    // Both dumps come before that, and the run lasts until 3.2 s so that the trace still records
    // the destroy.
    p.write("shot.jsonl",
            "{\"at\":0.5,\"press\":\"Fire3\"}\n{\"at\":1,\"press\":\"Fire1\"}\n"
            "{\"at\":2.2,\"dump\":true}\n{\"at\":2.9,\"dump\":true}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "3.2", "--script", p.path("shot.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> rests;  // the shell in each dump
    json ground;              // the terrain the player starts on
    // -1 means not seen. A shell that never goes leaves gone at -1 and fails the last check.
    double thrown = -1, gone = -1;
    for (const json& l : HuntProcess::jsonLines(r.out)) {
        if (l["event"] == "spawn" && l["template"] == "Shell") thrown = l["t"];
        if (l["event"] == "destroy" && l["object"] == "Shell") gone = l["t"];
        // The limit of 3 s leaves out the final state at 3.2 s, by which time the shell has gone.
        if (l["event"] == "state" && l["t"].get<double>() < 3)
            for (const json& o : l["objects"]) {
                if (o["name"] == "Shell") rests.push_back(o["pos"]);
                if (o["name"] == "JungleGround") ground = o;
            }
    }
    ASSERT_GE(thrown, 0) << "the shot throws a shell";
    ASSERT_EQ(rests.size(), 2u) << "the shell is still there 1.2 s and 1.9 s after the shot";
    // If no dump held the terrain, ground is still a null json; contains() answers false for that,
    // and the test stops before reading fields from it.
    ASSERT_TRUE(ground.contains("components")) << "the dump shows the level's terrain";
    for (const json& pos : rests) {
        // The ground is worked out separately under each resting place, so a slope doesn't upset
        // the comparison.
        const double top = groundUnder(ground, pos[0], pos[2]);
        EXPECT_GT(pos[1].get<double>(), top - 0.005) << "not sunk into the ground at " << top << ": " << pos;
        EXPECT_LT(pos[1].get<double>(), top + 0.05) << "lying on the ground at " << top << ": " << pos;
    }
    // The two dumps are 0.7 s apart, so a shell still rolling or sliding would show here.
    for (int k : {0, 1, 2}) EXPECT_NEAR(rests[0][k].get<double>(), rests[1][k].get<double>(), 0.01) << "at rest";
    EXPECT_NEAR(rests[0][0].get<double>(), 0, 3) << "near the player, not flung away";
    EXPECT_NEAR(gone - thrown, 2.0, 1.5 / 60);
}

// Null means the object isn't in this state. The test below relies on that, since the flash and
// the shell exist for only part of its dumps.
const json* object(const json& state, const std::string& name) {
    for (const json& o : state["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

vec3 vec(const json& a) { return vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>()); }

// One shot through the scope in the shipped hunt: the muzzle's flash shows for 0.05 s and its
// object goes after 1 s; the shell flies out to the side and never crosses the scope's circle
// (half the view's height round its centre) while it falls (its landing: the test above).
TEST(ScenarioPlayer, AShotThroughTheScopeFlashesBrieflyAndItsShellStaysOutOfView) {
    HuntProcess p;
    std::string script = "{\"at\":0.5,\"press\":\"Fire3\"}\n{\"at\":1.5,\"press\":\"Fire1\"}\n";
    // Frame 90 is the shot at 1.5 s. Frames 90 to 100 are dumped one by one, because a flash of
    // 0.05 s lasts just three frames; from there every third frame up to 208 is enough to follow
    // the shell.
    for (int f = 90; f < 210; f += f < 100 ? 1 : 3) script += "{\"at\":" + std::to_string(f / 60.0) + ",\"dump\":true}\n";
    p.write("shot.jsonl", script);
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "3.6", "--script", p.path("shot.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    double shot = -1, muzzleGone = -1, lastFlash = -1;
    int shellSeen = 0;
    // Starts at 180 degrees, more than any real margin, so the first shell seen replaces it. With
    // no shell seen it would stay there and pass, which is why shellSeen is checked as well.
    float closestToView = 180;
    for (const json& l : HuntProcess::jsonLines(r.out)) {
        const double t = l["t"].get<double>();
        if (l["event"] == "spawn" && l["template"] == "Muzzle") shot = t;
        if (l["event"] == "destroy" && l["object"] == "Muzzle") muzzleGone = t;
        // Events other than states end here, after the spawn and destroy checks above have had
        // their look. The time limit drops the final state at 3.6 s.
        if (l["event"] != "state" || t > 3.5) continue;
        if (const json* flash = object(l, "Flash"); flash && (*flash)["active"].get<bool>()) lastFlash = t;
        const json* shell = object(l, "Shell");
        const json* camera = object(l, "MainCamera");
        if (!shell || !camera) continue;
        ++shellSeen;
        const vec3 eye = vec((*camera)["pos"]);
        // Local +z is forward, so turning it by the camera's dumped rotation gives the direction
        // of view.
        const vec3 forward = eulerToQuat(vec((*camera)["rot"])) * vec3(0, 0, 1);
        const float fieldOfView = (*camera)["components"]["Camera"]["fieldOfView"].get<float>();
        const vec3 to = vec((*shell)["pos"]) - eye;
        // The angle between the view's axis and the shell. Rounding can push the dot product of
        // two unit vectors just past 1, where acos gives NaN, hence the clamp.
        const float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), forward), -1.0f, 1.0f)));
        // Degrees between the shell and the edge of the circle: with a field of view of 20, a
        // shell 35 degrees off the axis has a margin of 25. A value below zero means it came into
        // view.
        closestToView = std::min(closestToView, off - fieldOfView / 2);
    }
    ASSERT_GT(shot, 0) << "the shot was fired";
    // Also fails when no dump caught the flash, as lastFlash is then still -1.
    EXPECT_GE(lastFlash, shot) << "the flash shows in the shot's frame";
    EXPECT_LT(lastFlash - shot, 0.05) << "and is gone within 0.05 s";
    EXPECT_NEAR(muzzleGone - shot, 1.0, 2.5 / 60) << "the Muzzle object removes itself after 1 s";
    // Of the 47 dumps from the shot onward, more than 20 must hold the shell, so its fall is
    // really sampled.
    EXPECT_GT(shellSeen, 20);
    EXPECT_GT(closestToView, 0.0f) << "degrees outside the scope's circle at its closest";
}

// Every surface the hunt's colliders name has its impact: a template "Impact_<surface>" that
// bursts, plays a sound file that exists, and puffs in a colour of its own.
TEST(ScenarioPlayer, EverySurfaceAShotCanStrikeHasItsOwnPuffAndSound) {
    // This test starts no game: it reads the json files in the source content folder directly.
    const std::string content = HUNT_SOURCE_CONTENT;
    auto load = [&](const std::string& file) { return json::parse(HuntProcess::readFile(content + "/" + file)); };
    std::set<std::string> kinds;
    // A std::function, since a lambda held in auto can't call itself by name. Objects without
    // components or children give empty arrays, which is where the recursion ends.
    std::function<void(const json&)> walk = [&](const json& o) {
        for (const json& c : o.value("components", json::array()))
            if (!c.value("surface", "").empty()) kinds.insert(c["surface"].get<std::string>());
        for (const json& child : o.value("children", json::array())) walk(child);
    };
    const json scene = load("scenes/hunt.json");
    for (const json& o : scene["objects"]) walk(o);
    // The set is spelled out, so a surface newly named in the hunt scene fails here until it is
    // added.
    EXPECT_EQ(kinds, (std::set<std::string>{"ground", "rock", "sand", "snow", "wood"}));
    const json list = load("templates.json");
    const json& templates = list["templates"];
    std::set<std::vector<float>> colours;
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const std::string name = "Impact_" + kind;
        // Must come before the lookup, because [] on a const json with a missing key is undefined.
        ASSERT_TRUE(templates.contains(name));
        const json impact = load(templates[name].get<std::string>());
        std::set<std::string> types;
        for (const json& c : impact["components"]) {
            types.insert(c["type"].get<std::string>());
            if (c["type"] == "AudioSource")
                EXPECT_TRUE(std::filesystem::exists(content + "/sounds/" + c["clip"].get<std::string>())) << c["clip"];
        }
        EXPECT_TRUE(types.count("Burst") && types.count("AudioSource") && types.count("bulletdestry"));
        // The colour is read from the first component of the template's first child, so the puff
        // has to stay in that place.
        colours.insert(impact["children"][0]["components"][0]["color"].get<std::vector<float>>());
    }
    // A set drops duplicates, so two surfaces sharing a colour would leave it smaller than the
    // number of kinds.
    EXPECT_EQ(colours.size(), kinds.size()) << "a colour per surface";
}

// A shot into the ground of each area raises the puff of what it strikes there.
struct GroundPuff {
    int level;
    std::set<std::string> impacts;  // the area's ground, or the obstacle that stands in the way
};

// The fixture adds nothing of its own; it carries the level and the accepted impacts into the
// test, which runs once for each entry in the list at the end.
class ScenarioGroundPuff : public ::testing::TestWithParam<GroundPuff> {};

TEST_P(ScenarioGroundPuff, AShotIntoTheGroundRaisesItsPuff) {
    HuntProcess p;
    // With the scope on, the view is pushed down at full rate from 1 s to 1.3 s, and the shot at 2
    // s then goes into the ground ahead.
    p.write("ground.jsonl",
            "{\"at\":0.5,\"press\":\"Fire3\"}\n{\"at\":1,\"axis\":\"Mouse Y\",\"value\":-1,\"for\":0.3}\n"
            "{\"at\":2,\"press\":\"Fire1\"}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", std::to_string(GetParam().level), "--seconds", "2.5",
                          "--script", p.path("ground.jsonl"), "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> impacts;
    // rfind with position 0 is a prefix test, so the impact of any surface is collected, including
    // ones this level doesn't expect.
    for (const json& l : HuntProcess::jsonLines(r.out))
        if (l["event"] == "spawn" && l["template"].get<std::string>().rfind("Impact_", 0) == 0) impacts.push_back(l["template"]);
    // One shot makes one impact. The check also guards impacts[0] below.
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_TRUE(GetParam().impacts.count(impacts[0])) << impacts[0];
}

// Levels 1, 7, 13 and 19 are six apart, the first of each area. The last argument names the cases
// Level1, Level7 and so on; gtest needs these names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Areas, ScenarioGroundPuff,
                         ::testing::Values(GroundPuff{1, {"Impact_ground", "Impact_tree"}}, GroundPuff{7, {"Impact_sand"}},
                                           GroundPuff{13, {"Impact_ground", "Impact_rock"}},
                                           GroundPuff{19, {"Impact_snow", "Impact_tree"}}),
                         [](const ::testing::TestParamInfo<GroundPuff>& i) { return "Level" + std::to_string(i.param.level); });

}  // namespace
}  // namespace hunt
