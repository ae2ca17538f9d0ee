#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "hunt/Spawaner.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "progress/GameMaster.h"
#include "support/TestScenes.h"

using namespace hunt;

namespace {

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
        if (name == "spawn") spawns.push_back({std::get<std::string>(f[0].value), std::get<vec3>(f[3].value)});
    }
    void SetUp() override {
        registerGameTypes();
        TypeRegistry::instance().resetStatics();
        engine.addSink(this);
        for (const char* resource : {"JungleSTAG ", "DesertSTAG", "MountSTAG", "SnowStag"})
            scenes.addTemplate(resource, [resource](Engine& e) {
                GameObject* o = e.scene().create(std::string(resource) + "copy");
                o->setTag("Enemy");
                return o;
            });
        scenes.install(engine);
    }
    void TearDown() override { TypeRegistry::instance().resetStatics(); }

    static vec3 pointPos(int area, int i) { return {area * 1000.0f + i, 0, 10.0f * i}; }
    static float pointYaw(int area, int i) { return 10.0f * i + area; }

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
        engine.scene().clear();
        spawns.clear();
        Spawaner* s = build(c.levelNo);
        frames(3);
        ASSERT_EQ(static_cast<int>(spawns.size()), c.count) << "level " << c.levelNo;
        const std::vector<GameObject*> stags = GameObject::findGameObjectsWithTag("Enemy");
        ASSERT_EQ(static_cast<int>(stags.size()), c.count);
        for (int j = 0; j < c.count; ++j) {
            EXPECT_EQ(spawns[j].resource, c.resource);
            EXPECT_EQ(spawns[j].pos, pointPos(c.area, j + 1)) << "stag " << j + 1 << " of level " << c.levelNo;
            EXPECT_NEAR(stags[j]->transform().eulerAngles().y, pointYaw(c.area, j + 1), 1e-3) << "keeps the point's orientation";
        }
        const int32_t latches[] = {s->JL, s->DL, s->ML, s->SL};
        for (int a = 0; a < 4; ++a) EXPECT_EQ(latches[a], a == c.area ? 100 : 0) << "level " << c.levelNo;
        EXPECT_EQ(s->JungleSpawnpoints.size(), 10u);
        EXPECT_TRUE(s->SnowSpawnpoints[9].alive()) << "all 40 lookups are made whatever the level";
    }
}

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
    Spawaner* s = build(2, false);
    frames(1);
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(s->JL, 100) << "the latch closes although no point was found";
    EXPECT_FALSE(s->JungleSpawnpoints[0].alive());
    frames(5);
    EXPECT_TRUE(spawns.empty());
}
