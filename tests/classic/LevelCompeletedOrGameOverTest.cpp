// The wolf-hunt results: the unlock key by scene, game over before completion, the screens and
// their buttons, and a level launcher on the same object keeping the screens away.
#include <gtest/gtest.h>

#include "classic/WolfHuntFixture.h"
#include "classic/GameOver.h"

namespace hunt::test {
namespace {

using Results = WolfHuntFixture;

// A scene and the one key its win has to write.
struct SceneKey {
    int scene;
    const char* key;  // nullptr: no key at all
};
void PrintTo(const SceneKey& c, std::ostream* os) {
    *os << "scene " << c.scene;
}
struct ResultsKey : Results, ::testing::WithParamInterface<SceneKey> {};

TEST_P(ResultsKey, NoWolfLeftWritesTheScenesKeyEveryFrameAndOnlyInTwoToNine) {
    const SceneKey c = GetParam();
    load(c.scene);
    // Without a results component these two scenes would pass for the wrong reason, since nothing
    // could write a key.
    if (c.scene < 2) {
        // The title and the select carry no results; put them on a bare object.
        make("Results")->addComponent<LevelCompeletedOrGameOver>();
    }
    frames();
    killWolves();
    frames();
    // Runs past both ends of the written range, 2 to 9, so a key for a neighbouring scene or one
    // beyond the range is caught as well.
    for (int n = 0; n <= 11; ++n) {
        const std::string key = "L" + std::to_string(n);
        // The null check comes first because comparing a std::string with a null pointer is
        // undefined.
        EXPECT_EQ(PlayerPrefs::GetInt(key), c.key && key == c.key ? 1 : 0) << "scene " << c.scene << " key " << key;
    }
    if (!c.key) return;
    // Any value other than 1 would do: seeing 1 again proves the key is written each frame and not
    // just at the moment of winning.
    PlayerPrefs::SetInt(c.key, 5);
    frames();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << "written again while no wolf is left, also frozen";
}

INSTANTIATE_TEST_SUITE_P(Results, ResultsKey,
                         ::testing::Values(SceneKey{0, nullptr}, SceneKey{1, nullptr}, SceneKey{2, "L2"}, SceneKey{3, "L3"},
                                           SceneKey{4, "L4"}, SceneKey{5, "L5"}, SceneKey{6, "L6"}, SceneKey{7, "L7"},
                                           SceneKey{8, "L8"}, SceneKey{9, "L9"}, SceneKey{10, nullptr}),
                         [](const ::testing::TestParamInfo<SceneKey>& i) { return "Scene" + std::to_string(i.param.scene); });

TEST_F(Results, WolvesLeftKeepTheHuntGoingAndTheFlagsStaySetOnceRaised) {
    load(3);
    frames(3);
    EXPECT_EQ(results->totalStages, 4);
    EXPECT_EQ(results->stages.size(), 4u);
    EXPECT_FALSE(results->Complt);
    EXPECT_EQ(results->ab, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("L3"), 0);
    killWolves();
    frames();
    EXPECT_TRUE(results->Complt);
    // glm's quat takes w first, so 1, 0, 0, 0 is no rotation. The new wolf raises the count from 0
    // to 1 while the win flag has to stay.
    GameObject::instantiate(Resources::load("Wolf_Walk"), vec3(0), quat(1, 0, 0, 0));
    frames(2);
    EXPECT_EQ(results->totalStages, 1);
    EXPECT_TRUE(results->Complt) << "a wolf appearing later does not reopen the hunt";
}

TEST_F(Results, GameOverTakesPrecedenceAndOffersRestartAndMenu) {
    PlayerPrefs::SetString("MusicOn", "True");
    load(2);
    frames();
    // A health bar narrower than zero loses the hunt. The wolves die before the same frame, so
    // both endings are due at once and only the loss may count: no win flag and no L2 key.
    results->healthR.width = -1;
    killWolves();
    frames();
    EXPECT_TRUE(results->GameOver);
    EXPECT_FALSE(results->Complt);
    EXPECT_EQ(PlayerPrefs::GetInt("L2"), 0);
    EXPECT_TRUE(drew("game_over.png"));
    EXPECT_TRUE(drew("over_bg.png"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(playerInput->enabled);
    EXPECT_FALSE(music->enabled);
    tap(results->restartR);
    EXPECT_EQ(engine->pendingScene(), 2);
    EXPECT_EQ(Time::timeScale(), 0) << "release leaves the time scale to the next scene";
    // This frame carries out the pending load, so the checks below look at a fresh hunt.
    frames();
    EXPECT_FALSE(results->GameOver) << "the hunt starts again";
    EXPECT_TRUE(playerInput->enabled);
    EXPECT_EQ(Time::timeScale(), 1);
    // The first button has already left the results screen, so the hunt is lost a second time to
    // try the menu button.
    load(2);
    frames();
    results->healthR.width = -1;
    frames();
    tap(results->mainMenuR);
    EXPECT_EQ(engine->pendingScene(), 0);
}

TEST_F(Results, LevelsTwoToFiveCompleteWithTwoButtonsAndLaterOnesWithAPictureOnly) {
    for (int scene = 2; scene <= 9; ++scene) {
        load(scene);
        frames();
        killWolves();
        frames();
        // Scenes 2 to 5 offer next and menu, hence two buttons; from 6 on only a picture is drawn,
        // yet time and input are still held.
        const bool last = scene > 5;
        EXPECT_EQ(drew("level_completed.png"), !last) << scene;
        EXPECT_EQ(drew("game_completed.png"), last) << scene;
        EXPECT_EQ(buttonsDrawn(), last ? 0 : 2) << scene;
        EXPECT_EQ(Time::timeScale(), 0) << scene;
        EXPECT_FALSE(playerInput->enabled) << scene;
    }
    // Scene 5 is the last one with buttons, so its next level is 6. Each button gets its own hunt,
    // because a tap leaves a load pending.
    for (const auto& [rect, scene] : {std::pair{&LevelCompeletedOrGameOver::nextLevelR, 6}, {&LevelCompeletedOrGameOver::mainMenuR1, 0}}) {
        load(5);
        frames();
        killWolves();
        frames();
        tap(results->*rect);
        EXPECT_EQ(engine->pendingScene(), scene);
    }
}

TEST_F(Results, ALevelLauncherOnTheSameObjectKeepsTheScreensAway) {
    // Has to be set before the load, which builds the object. The win is still recorded in the
    // flag and the key; only the screen and its freeze are kept away.
    withLauncher = true;
    load(4);
    frames();
    killWolves();
    frames(2);
    EXPECT_TRUE(results->Complt);
    EXPECT_EQ(PlayerPrefs::GetInt("L4"), 1);
    EXPECT_FALSE(drew("level_completed.png"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(playerInput->enabled);
}

TEST_F(Results, TheCountdownRunsInGameTimeAndRoundsHalvesToEven) {
    load(2);
    frames();
    // A frame takes 1/60 s off before rounding, so each total starts that much higher. 2.5 then
    // gives 2 and 3.5 gives 4, where rounding halves up would give 3 for the first; -2.5 gives -2.
    const struct {
        float total, rounded;
    } cases[] = {{2.5f + 1.0f / 60, 2}, {3.5f + 1.0f / 60, 4}, {-2.5f + 1.0f / 60, -2}, {0.7f + 1.0f / 60, 1}};
    for (const auto& c : cases) {
        results->TotalTime = c.total;
        frames();
        EXPECT_FLOAT_EQ(results->tempTime, c.rounded) << c.total;
    }
    results->TotalTime = 10;
    pressEscape();
    frames(5);
    // One step of 1/60 is counted before the prompt stops time; the rest of the key press and the
    // five frames after it add nothing.
    EXPECT_FLOAT_EQ(results->TotalTime, 10 - 1.0f / 60) << "frozen time does not count down";
}

TEST(ClassicGameOver, RestartGoesToTheTitle) {
    registerGameTypes();
    Engine engine;
    // Runs without the fixture, so the scene list is filled by hand. Scene 0 is distinct from the
    // -1 that pendingScene gives when no load is waiting.
    engine.sceneList().entries = {{0, "Title", ""}, {1, "LevelSelect", ""}, {2, "WolfHunt1", ""}};
    GameOver* g = engine.scene().create("G")->addComponent<GameOver>();
    g->Restart();
    EXPECT_EQ(engine.pendingScene(), 0);
}

}  // namespace
}  // namespace hunt::test
