/*
 * Drives the way from startup to the hunt on a real engine, with three small scenes standing for
 * startup, menu and hunt. LoadMenu moves scene 0 to scene 1 by time; a GameMaster handler sets the
 * static LevelNo, shows the loading panel and loads scene 2 after a delay. A recorder notes each
 * scene load with its frame, so the tests can check when a load came and how many there were. Two
 * further tests check the numbering in LevelCatalogue and the bullet holes of the Loading screen
 * without these scenes.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/GameTypes.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "progress/GameMaster.h"
#include "progress/LevelCatalogue.h"
#include "progress/LoadMenu.h"
#include "progress/Loading.h"
#include "support/TestScenes.h"

using namespace hunt;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Flow : ::testing::Test {
    Engine engine;
    test::TestScenes scenes;
    std::vector<std::pair<int64_t, int>> loads;  // (frame, scene index)

    // Listens to the engine's events and keeps the scene loads; the index arrives as an int64_t,
    // and std::get throws if the field holds another type.
    struct LoadRecorder : EventSink {
        Flow* flow;
        void event(std::string_view name, std::span<const EventField> fields) override {
            if (name == "scene")
                flow->loads.push_back({flow->engine.clock().frameCount, int(std::get<int64_t>(fields[0].value))});
        }
    } recorder;

    void SetUp() override {
        registerGameTypes();
        // LevelNo is static and outlives an engine, so the statics are reset before and after each
        // test to keep one test's level out of the next.
        TypeRegistry::instance().resetStatics();
        // The recorder's pointer starts uninitialised, so it is set before the engine can send it
        // an event.
        recorder.flow = this;
        engine.addSink(&recorder);
        scenes.add(0, "Startup", [](Engine& e) {
            GameObject* o = e.scene().create("LoadMenu");
            o->addComponent<LoadMenu>();
        });
        scenes.add(1, "Menu", [](Engine& e) {
            GameObject* gm = e.scene().create("GameMaster");
            GameObject* panel = e.scene().create("LoadingPanel");
            gm->addComponent<GameMaster>()->LoadingPanel = panel->ref();
        });
        scenes.add(2, "1", [](Engine&) {});
        scenes.install(engine);
    }
    void TearDown() override { TypeRegistry::instance().resetStatics(); }

    void load(int index) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(index, error)) << error;
        // Forgets what this direct load reported, so that a test counts only the loads the game's
        // own code starts.
        loads.clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Looked up anew on each call, since a scene load destroys the menu's GameMaster and a kept
    // pointer would dangle.
    GameMaster* master() { return GameObject::find("GameMaster")->getComponent<GameMaster>(); }
    // Presses a level button: calls the launcher's handler of that name, as the button does.
    void press(const char* handler) {
        const HandlerDesc* h = TypeRegistry::instance().find("GameMaster")->handler(handler);
        ASSERT_NE(h, nullptr) << handler;
        h->call(*master());
    }
};

}  // namespace

TEST_F(Flow, StartupReachesTheMenuAtSixSecondsWhateverHappens) {
    load(0);
    frames(360);  // frames 0..359: t < 6
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(engine.scene().index, 0);
    // A time scale change or a pause elsewhere does not exist in this flow; the wait is game time.
    frames(1);    // frame 360: t = 6.0
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], (std::pair<int64_t, int>{360, 1}));
    EXPECT_EQ(engine.scene().index, 1);
}

TEST_F(Flow, LaunchShowsThePanelAndLoadsTheHuntThreeSecondsLater) {
    load(1);
    frames(1);
    GameObject* panel = GameObject::find("LoadingPanel");
    // GameObject::find passes over inactive objects, so null here means hidden, and a result after
    // the press means shown.
    EXPECT_EQ(panel, nullptr) << "the launcher hides its panel at start";
    press("DLevel3");
    // Desert is the second area, so its third level is 6 + 3 = 9.
    EXPECT_EQ(GameMaster::LevelNo, 9);
    EXPECT_NE(GameObject::find("LoadingPanel"), nullptr);
    frames(180);  // 3 s = 180 frames: the load happens in the 180th frame after the press
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].second, 2);
    EXPECT_EQ(engine.scene().name, "1");
    EXPECT_EQ(GameMaster::LevelNo, 9) << "the chosen level outlives the scene load";
}

TEST_F(Flow, SecondLaunchOverwritesTheLevelAndTheFirstRoutineLoads) {
    load(1);
    frames(1);
    press("JLevel1");
    frames(60);
    press("SLevel6");  // a locked level launches all the same
    EXPECT_EQ(GameMaster::LevelNo, 24);
    frames(120);          // the first routine finishes here (3 s after the first press)
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].second, 2);
    EXPECT_EQ(GameMaster::LevelNo, 24);
    // The second launch would be due 60 frames after the first one loaded; 120 frames go well past
    // that point.
    frames(120);
    EXPECT_EQ(loads.size(), 1u) << "the second routine died with the menu scene";
}

TEST_F(Flow, EveryCatalogueHandlerSetsItsOwnLevel) {
    load(1);
    frames(1);
    const TypeInfo* info = TypeRegistry::instance().find("GameMaster");
    ASSERT_NE(info, nullptr);
    // No frame runs between the calls, so none of the launches gets as far as its scene load and
    // the same GameMaster serves every level.
    for (const LevelInfo& level : LevelCatalogue::all()) {
        const HandlerDesc* h = info->handler(level.launchHandler);
        ASSERT_NE(h, nullptr) << level.launchHandler;
        h->call(*master());
        EXPECT_EQ(GameMaster::LevelNo, level.levelNo) << level.launchHandler;
    }
}

TEST(LevelCatalogue, AreasAndKeysFollowTheNumbering) {
    struct Case {
        int levelNo;
        Environment area;
        int levelInArea;
        const char* unlockedBy;
        const char* completion;
    };
    // First, last and middle levels: 17 is 12 + 5, the fifth of the third area. A first level has
    // no unlock key, and a sixth completes with "AllLevelsUp" because no level follows it in its
    // area.
    const Case cases[] = {
        {1, Environment::Jungle, 1, "", "JL2"},       {6, Environment::Jungle, 6, "JL6", "AllLevelsUp"},
        {7, Environment::Desert, 1, "", "DL2"},       {17, Environment::Mountain, 5, "ML5", "ML6"},
        {18, Environment::Mountain, 6, "ML6", "AllLevelsUp"}, {19, Environment::Snow, 1, "", "SL2"},
        {24, Environment::Snow, 6, "SL6", "AllLevelsUp"},
    };
    for (const Case& c : cases) {
        const LevelInfo* l = LevelCatalogue::find(c.levelNo);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->area, c.area) << c.levelNo;
        EXPECT_EQ(l->levelInArea, c.levelInArea) << c.levelNo;
        EXPECT_STREQ(l->unlockedBy, c.unlockedBy) << c.levelNo;
        EXPECT_STREQ(l->completionKey, c.completion) << c.levelNo;
        EXPECT_EQ(LevelCatalogue::at(c.area, c.levelInArea), l);
    }
    for (int outside : {0, -1, 25}) {
        EXPECT_EQ(LevelCatalogue::find(outside), nullptr);
        EXPECT_EQ(LevelCatalogue::areaOf(outside), Environment::None);
    }
    // Within an area, each level's completion key is the next level's unlock key.
    for (const LevelInfo& l : LevelCatalogue::all()) {
        // The sixth level is left out, since the next number belongs to another area, whose first
        // level has an empty unlock key.
        if (l.levelInArea < 6) {
            EXPECT_STREQ(LevelCatalogue::find(l.levelNo + 1)->unlockedBy, l.completionKey);
        }
    }
}

TEST(LoadingScreen, ShowsOnlyTheDrawnHolesOnePerSecond) {
    registerGameTypes();
    // The draws are random and can repeat, so several seeds are tried and a set keeps the distinct
    // holes.
    for (uint64_t seed : {1u, 2u, 7u, 99u}) {
        Engine engine(EngineConfig{.seed = seed});
        GameObject* screen = engine.scene().create("Screen");
        std::vector<GameObject*> holes;
        for (int i = 0; i < 6; ++i) holes.push_back(engine.scene().create("Hole", screen));
        auto* loading = screen->addComponent<Loading>();
        for (GameObject* h : holes) loading->bulletHoles.push_back(h->ref());

        std::set<int> drawn;
        // Six seconds draw a hole each; the two after them check that the shown holes stay as they
        // are.
        for (int second = 0; second < 8; ++second) {
            for (int f = 0; f < 60; ++f) {
                engine.frame(kFrame);
                // The index is read just after the first frame of a second, when the new draw has
                // been made, and the holes are compared at that second's end.
                if (f == 0 && second < 6) drawn.insert(loading->index);
            }
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(holes[i]->activeSelf(), drawn.count(i) > 0) << "seed " << seed << " second " << second << " hole " << i;
        }
        EXPECT_GE(drawn.size(), 1u);
        EXPECT_EQ(engine.routineCount(), 0u) << "the routine ends after six draws";
    }
}
