/*
 * Checks where and when the spawner places a level's stags, and what happens when points are
 * missing. The first fixture builds the scene in code, with bare templates and spawn points at
 * recognisable poses, and reads the engine's "spawn" events. The second writes a small content
 * folder to disk, plays it through the real loader and also runs the content check over it. Both
 * set the level before the spawner's first frame, since that is when it spawns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "hunt/Spawaner.h"
#include "platform/content/Content.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "progress/GameMaster.h"
#include "support/TestScenes.h"

using namespace hunt;

namespace {

// One "spawn" event, kept in the order of arrival, so index 0 is the first stag placed.
struct SpawnEvent {
    std::string resource;
    vec3 pos;
};

// All 40 spawn points at distinct poses, and the four stag templates as tagged empties.
struct SpawnerFixture : ::testing::Test, EventSink {
    Engine engine;
    test::TestScenes scenes;
    std::vector<SpawnEvent> spawns;

    void event(std::string_view name, std::span<const EventField> f) override {
        // The resource name is the event's first field and the position its fourth; the fields
        // between are not needed here.
        if (name == "spawn") spawns.push_back({std::get<std::string>(f[0].value), std::get<vec3>(f[3].value)});
    }
    void SetUp() override {
        registerGameTypes();
        // Static state outlives an engine, so it is reset here and again in TearDown, lest one
        // test's level or latches reach the next.
        TypeRegistry::instance().resetStatics();
        engine.addSink(this);
        // The space at the end of "JungleSTAG " belongs to the name: the spawner asks for it that
        // way, and a template without it would not match.
        for (const char* resource : {"JungleSTAG ", "DesertSTAG", "MountSTAG", "SnowStag"})
            scenes.addTemplate(resource, [resource](Engine& e) {
                GameObject* o = e.scene().create(std::string(resource) + "copy");
                o->setTag("Enemy");
                return o;
            });
        scenes.install(engine);
    }
    void TearDown() override { TypeRegistry::instance().resetStatics(); }

    // Area and index can be read back from the pose: area 2, point 3 lies at (2003, 0, 30) with a
    // yaw of 32 degrees. The largest yaw is 103, so the angle read back needs no unwrapping.
    static vec3 pointPos(int area, int i) { return {area * 1000.0f + i, 0, 10.0f * i}; }
    static float pointYaw(int area, int i) { return 10.0f * i + area; }

    // Sets the level and creates the points first and the spawner last, so its lookups find
    // everything in place. Without points the scene holds just the spawner.
    Spawaner* build(int levelNo, bool withSpawnPoints = true) {
        GameMaster::LevelNo = levelNo;
        const char* prefixes[] = {"JSpawnpoints", "DSpawnpoints", "MSpawnpoints", "SSpawnpoints"};
        for (int a = 0; a < 4 && withSpawnPoints; ++a)
            for (int i = 1; i <= 10; ++i) {
                GameObject* p = engine.scene().create(prefixes[a] + std::to_string(i));
                p->transform().setLocalPosition(pointPos(a, i));
                p->transform().setLocalRotation(eulerToQuat({0, pointYaw(a, i), 0}));
            }
        return engine.scene().create("Spawner")->addComponent<Spawaner>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
};

}  // namespace

// A level that places n stags uses points 1 to n of its area, one stag each, in that order.
TEST_F(SpawnerFixture, SpawnsTheLevelsStagsAtItsAreasFirstPointsOnce) {
    struct Case {
        int levelNo;
        const char* resource;
        int area;
        int count;
    };
    const Case cases[] = {{1, "JungleSTAG ", 0, 3}, {6, "JungleSTAG ", 0, 10}, {7, "DesertSTAG", 1, 2}, {10, "DesertSTAG", 1, 7},
                          {13, "MountSTAG", 2, 2}, {15, "MountSTAG", 2, 6}, {19, "SnowStag", 3, 2}, {24, "SnowStag", 3, 10}};
    for (const Case& c : cases) {
        // The cases share one engine, so the previous case's stags and points must go first;
        // otherwise the tag search would count them again.
        engine.scene().clear();
        spawns.clear();
        Spawaner* s = build(c.levelNo);
        // The stags are due in the first frame; the two extra frames would show a second round.
        frames(3);
        ASSERT_EQ(static_cast<int>(spawns.size()), c.count) << "level " << c.levelNo;
        const std::vector<GameObject*> stags = GameObject::findGameObjectsWithTag("Enemy");
        ASSERT_EQ(static_cast<int>(stags.size()), c.count);
        for (int j = 0; j < c.count; ++j) {
            EXPECT_EQ(spawns[j].resource, c.resource);
            EXPECT_EQ(spawns[j].pos, pointPos(c.area, j + 1)) << "stag " << j + 1 << " of level " << c.levelNo;
            // Relies on the tag search returning the stags in the order they were spawned.
            EXPECT_NEAR(stags[j]->transform().eulerAngles().y, pointYaw(c.area, j + 1), 1e-3) << "keeps the point's orientation";
        }
        // The area's own latch ends at 100 and the other three stay at 0, which shows that no
        // other area's branch ran.
        const int32_t latches[] = {s->JL, s->DL, s->ML, s->SL};
        for (int a = 0; a < 4; ++a) EXPECT_EQ(latches[a], a == c.area ? 100 : 0) << "level " << c.levelNo;
        EXPECT_EQ(s->JungleSpawnpoints.size(), 10u);
        EXPECT_TRUE(s->SnowSpawnpoints[9].alive()) << "all 40 lookups are made whatever the level";
    }
}

// Zero, one past the last level and a negative number: no area takes them, so no latch closes
// either.
TEST_F(SpawnerFixture, NoLevelSpawnsNothing) {
    for (int level : {0, 25, -3}) {
        engine.scene().clear();
        spawns.clear();
        Spawaner* s = build(level);
        frames(2);
        EXPECT_TRUE(spawns.empty()) << level;
        EXPECT_EQ(s->JL + s->DL + s->ML + s->SL, 0);
    }
}

TEST_F(SpawnerFixture, MissingSpawnPointsAreSkippedAndNothingSpawnsTwice) {
    // Level 2 would place Jungle stags, but none of the 40 points exists.
    Spawaner* s = build(2, false);
    frames(1);
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(s->JL, 100) << "the latch closes although no point was found";
    EXPECT_FALSE(s->JungleSpawnpoints[0].alive());
    // Later frames must not try again, since the latch has closed.
    frames(5);
    EXPECT_TRUE(spawns.empty());
}

namespace {

// A small content folder whose hunt scene holds the spawner and only the three Jungle points that
// level 1 uses; the stag templates are bare.
struct SmallHuntContent : ::testing::Test, EventSink {
    test::ContentFolder folder;
    std::vector<std::string> spawned, logs;

    void event(std::string_view name, std::span<const EventField> f) override {
        if (name == "spawn") spawned.push_back(std::get<std::string>(f[0].value));
        if (name == "log") logs.push_back(std::get<std::string>(f[0].value));
    }
    void SetUp() override {
        registerGameTypes();
        TypeRegistry::instance().resetStatics();
        folder.write("scenes.json", R"({"scenes": [{"index": 0, "name": "1", "file": "scenes/hunt.json"}]})");
        // The content check below reads this second scene list too, so its one scene has to exist
        // and be free of errors.
        folder.write("classic/scenes.json", R"({"scenes": [{"index": 0, "name": "Title", "file": "classic/title.json"}]})");
        folder.write("classic/title.json", R"({"objects": []})");
        folder.write("settings.json", "{}");
        // All four templates are listed, although the levels played here use just the Jungle one.
        folder.write("templates.json", R"({"templates": {"JungleSTAG ": "templates/j.json", "DesertSTAG": "templates/d.json",
                                                         "MountSTAG": "templates/m.json", "SnowStag": "templates/s.json"}})");
        for (const char* t : {"j", "d", "m", "s"})
            folder.write(std::string("templates/") + t + ".json", R"({"name": "Stag", "tag": "Enemy"})");
        folder.write("scenes/hunt.json", R"({"objects": [{"name": "Spawner", "components": [{"type": "Spawaner"}]},
            {"name": "JSpawnpoints1", "position": [1, 0, 0]}, {"name": "JSpawnpoints2", "position": [2, 0, 0]},
            {"name": "JSpawnpoints3", "position": [3, 0, 0]}]})");
    }
    void TearDown() override { TypeRegistry::instance().resetStatics(); }
};

// A run needs only what its level uses: the folder opens, level 1 gets its three stags without a
// word, and level 2, whose fourth point is missing, places three and says which point it lacks.
TEST_F(SmallHuntContent, ARunOpensItAndALevelMissingAPointSaysWhich) {
    std::vector<ContentError> errors;
    // Must succeed although 37 points are missing: opening the folder does not demand them.
    std::unique_ptr<Content> content = Content::open(folder.dir(), "scenes.json", errors);
    ASSERT_NE(content, nullptr) << errors.front().text();
    Engine engine;
    engine.addSink(this);
    content->install(engine);
    struct Case {
        int levelNo;
        size_t stags;
        const char* log;  // a part of the one log line, or "" for none
    };
    // Level 1 needs exactly the three points that exist; level 2 needs a fourth and must name it
    // with its level.
    for (const Case c : {Case{1, 3, ""}, Case{2, 3, "level 2 (Jungle 2) places a stag at \"JSpawnpoints4\""}}) {
        SCOPED_TRACE(c.levelNo);
        spawned.clear();
        logs.clear();
        // Set before the load, so the scene's spawner already sees the case's level.
        GameMaster::LevelNo = c.levelNo;
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(0, error)) << error;
        engine.frame(1.0 / 60);
        // A second frame, so that a repeated spawn or a repeated log line would be caught.
        engine.frame(1.0 / 60);
        EXPECT_EQ(spawned, std::vector<std::string>(c.stags, "JungleSTAG "));
        if (*c.log) {
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_NE(logs[0].find(c.log), std::string::npos) << logs[0];
        } else {
            EXPECT_TRUE(logs.empty()) << logs.front();
        }
    }
}

// The content check reports every missing point that some level uses, naming those levels, and
// none of the three that are there.
TEST_F(SmallHuntContent, TheContentCheckNamesEachMissingPointWithTheLevelsThatUseIt) {
    std::vector<std::string> texts;
    for (const ContentError& e : Content::checkAll(folder.dir(), {"scenes.json", "classic/scenes.json"})) {
        // The other files of the folder are sound, so each error must point at the hunt scene.
        EXPECT_EQ(e.file, "scenes/hunt.json") << e.text();
        texts.push_back(e.text());
    }
    EXPECT_EQ(texts.size(), 37u) << "each of the 40 points but the three Jungle ones, once";
    // The number in brackets counts within the area, six levels to each: level 8 is Desert 2,
    // since 8 - 6 = 2. A point used by one level reads "level", not "levels".
    const struct {
        const char* point;
        const char* levels;
    } cases[] = {
        {"JSpawnpoints4", "levels 2 to 6 (Jungle 2 to 6)"},  {"DSpawnpoints3", "levels 8 to 12 (Desert 2 to 6)"},
        {"MSpawnpoints1", "levels 13 to 18 (Mountain 1 to 6)"}, {"SSpawnpoints8", "levels 23 to 24 (Snow 5 to 6)"},
        {"SSpawnpoints10", "level 24 (Snow 6)"},
    };
    for (const auto& c : cases) {
        // The closing comma pins the end of the text, so a longer list of levels would not match.
        const std::string want = std::string("\"") + c.point + "\" in its scene for " + c.levels + ",";
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(want) != std::string::npos; }))
            << want;
    }
    // The quotes are part of the search: without them JSpawnpoints1 would also match
    // JSpawnpoints10, which is rightly reported.
    for (const std::string& t : texts)
        for (const char* there : {"\"JSpawnpoints1\"", "\"JSpawnpoints2\"", "\"JSpawnpoints3\""})
            EXPECT_EQ(t.find(there), std::string::npos) << t;
}

}  // namespace
