// The wolf-hunt overlay: wolves by the level table at their spawn points, the pause and quit
// dialogs holding the game still, and the pause button hidden once the hunt is over.
#include <gtest/gtest.h>

#include <tuple>

#include "classic/WolfHuntFixture.h"

namespace hunt::test {
namespace {

using Overlay = WolfHuntFixture;

// One expected row: the scene loaded, the wolves placed in it and the hunt's length in seconds.
struct LevelWolves {
    int scene, wolves, seconds;
};
// GoogleTest finds this by argument lookup and uses it to name a failing case; without it the
// struct would be printed as raw bytes.
void PrintTo(const LevelWolves& c, std::ostream* os) {
    *os << "scene " << c.scene;
}
struct OverlayLevel : Overlay, ::testing::WithParamInterface<LevelWolves> {};

TEST_P(OverlayLevel, EachLevelPlacesItsWolvesAtTheFirstSpawnPointsInOrder) {
    const LevelWolves c = GetParam();
    // Set before the load that builds the scene. Scenes 7 and 9 expect exactly this 2, while
    // scenes 2 to 6 expect their own counts whatever is set here.
    wolvesAtStart = 2;
    load(c.scene);
    frames();
    EXPECT_EQ(overlay->totalStagsWalk, c.wolves) << "scene " << c.scene;
    EXPECT_EQ(overlay->LevelTotalTime, c.seconds) << "scene " << c.scene;
    const auto placed = GameObject::findGameObjectsWithTag("wolf");
    ASSERT_EQ(static_cast<int>(placed.size()), c.wolves) << "scene " << c.scene;
    // Wolf k has to stand at x = 10 * (k + 1): the three wolves of scene 2 at 10, 20 and 30. This
    // also fixes the order in which the tag search returns them.
    for (int k = 0; k < c.wolves; ++k) EXPECT_EQ(placed[k]->transform().position().x, 10.0f * (k + 1)) << "wolf " << k;
    // The list counts from 0 and the names from 1, so index 9 is spawnpoint_10. The size is
    // asserted first so that the index below is valid.
    ASSERT_EQ(overlay->SpawnPoints.size(), 10u);
    EXPECT_EQ(overlay->SpawnPoints[9].get()->name(), "spawnpoint_10");
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayLevel,
                         ::testing::Values(LevelWolves{2, 3, 60}, LevelWolves{3, 4, 80}, LevelWolves{4, 6, 100}, LevelWolves{5, 8, 120},
                                           LevelWolves{6, 10, 140}, LevelWolves{7, 2, 999}, LevelWolves{9, 2, 999}),
                         [](const ::testing::TestParamInfo<LevelWolves>& i) { return "Scene" + std::to_string(i.param.scene); });

TEST_F(Overlay, NoWolvesOutsideTheTableWithTheDesignersZero) {
    load(8);
    frames();
    EXPECT_EQ(wolves(), 0);
    // With no wolf to hunt, the first frame already finds none left and counts the hunt as won.
    EXPECT_TRUE(results->Complt);
}

TEST_F(Overlay, PauseHoldsTheGameAndResumeReleasesIt) {
    load(2);
    frames();
    EXPECT_TRUE(drew("pause.png"));
    // Zeroed so that the 1 expected after the resume can come only from the steps in between.
    overlay->adAds = 0;
    tap(overlay->pauseR);
    EXPECT_TRUE(overlay->isPauseClicked);
    // The press lands in the tap's second frame; one more frame draws the dialog in place of the
    // pause button.
    frames();
    EXPECT_EQ(Time::timeScale(), 0) << "the dialog freezes on each pass, after the frame step's 1";
    EXPECT_FALSE(playerInput->enabled);
    EXPECT_TRUE(drew("paused.png"));
    EXPECT_FALSE(drew("pause.png"));
    tap(overlay->ResumeR);
    EXPECT_FALSE(overlay->isPauseClicked);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(playerInput->enabled);
    EXPECT_EQ(overlay->adAds, 1);
    frames();
    EXPECT_TRUE(drew("pause.png"));
}

struct PauseButton {
    // A pointer to member, because the cases are listed before any overlay exists; the rectangle
    // is read from the live overlay when the test taps it.
    Rect GameMaster1::*button;
    int scene;
};
void PrintTo(const PauseButton& c, std::ostream* os) {
    *os << "to scene " << c.scene;
}
struct OverlayPauseButton : Overlay, ::testing::WithParamInterface<PauseButton> {};

TEST_P(OverlayPauseButton, ThePauseDialogsOtherButtonsLoadAtFullSpeed) {
    const PauseButton c = GetParam();
    load(3);
    frames();
    tap(overlay->pauseR);
    frames();
    tap(overlay->*c.button);
    // The tap only asks for the load. Time and input have to be released already, before the next
    // scene comes in.
    EXPECT_EQ(engine->pendingScene(), c.scene);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(playerInput->enabled);
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayPauseButton,
                         ::testing::Values(PauseButton{&GameMaster1::MainMenuR, 0}, PauseButton{&GameMaster1::RestartR, 3}),
                         [](const ::testing::TestParamInfo<PauseButton>& i) { return i.param.scene == 0 ? "MainMenu" : "Restart"; });

enum class Close { NoButton, EscapeKey };
struct OverlayQuitPrompt : Overlay, ::testing::WithParamInterface<std::tuple<Close, const char*>> {};

TEST_P(OverlayQuitPrompt, EscapeAsksToQuitAndNoOrEscapeAgainGoesBackToTheHunt) {
    const auto [close, saved] = GetParam();
    PlayerPrefs::SetString("MusicOn", saved);
    load(2);
    frames();
    EXPECT_EQ(music->enabled, std::string(saved) == "True") << "start applies the saved music";
    // Forced on so that the prompt is seen to silence the music even when the saved setting is
    // "False" and start had left it off.
    music->enabled = true;
    pressEscape();
    EXPECT_TRUE(overlay->isEscapeClicked);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(playerInput->enabled);
    EXPECT_FALSE(music->enabled);
    EXPECT_TRUE(drew("quit.png"));
    EXPECT_FALSE(drew("pause.png"));
    overlay->adAds = 0;
    if (close == Close::NoButton)
        tap(overlay->noR);
    else
        pressEscape();
    EXPECT_FALSE(overlay->isEscapeClicked);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(playerInput->enabled);
    EXPECT_EQ(overlay->adAds, 1);
    // Closing the prompt applies the saved setting, not the state before the prompt: with "False"
    // the music stays off although it was switched on by hand above.
    EXPECT_EQ(music->enabled, std::string(saved) == "True") << saved;
}

INSTANTIATE_TEST_SUITE_P(Overlay, OverlayQuitPrompt, ::testing::Combine(::testing::Values(Close::NoButton, Close::EscapeKey), ::testing::Values("True", "False")),
                         [](const ::testing::TestParamInfo<std::tuple<Close, const char*>>& i) {
                             // Gives names such as NoButton_MusicOnTrue; GoogleTest needs them
                             // unique and free of punctuation.
                             return std::string(std::get<0>(i.param) == Close::NoButton ? "NoButton" : "EscapeKey") + "_MusicOn" + std::get<1>(i.param);
                         });

TEST_F(Overlay, QuitDialogsYesQuitsAndEscapeWhilePausedStaysPaused) {
    load(2);
    frames();
    tap(overlay->pauseR);
    pressEscape();
    EXPECT_TRUE(overlay->isPauseClicked);
    EXPECT_FALSE(overlay->isEscapeClicked) << "the pause dialog clears the quit flag in the same pass";
    // The pause dialog has to go first, because while it is up it keeps clearing the quit flag and
    // the yes button would never show.
    tap(overlay->ResumeR);
    pressEscape();
    tap(overlay->yesR);
    EXPECT_EQ(quits, 1);
}

TEST_F(Overlay, OnceTheHuntIsOverThePauseButtonIsGoneButEscapeStillAsks) {
    load(2);
    frames();
    killWolves();
    frames();
    ASSERT_TRUE(results->Complt);
    EXPECT_FALSE(drew("pause.png"));
    // Taps the spot where the button used to be, so a button that is merely undrawn but still
    // takes presses would fail here.
    tap(overlay->pauseR);
    EXPECT_FALSE(overlay->isPauseClicked);
    pressEscape();
    EXPECT_TRUE(overlay->isEscapeClicked);
    tap(overlay->noR);
    // "No" lets time and input go; this further frame gives the results screen its turn to hold
    // them again.
    frames();
    EXPECT_EQ(Time::timeScale(), 0) << "the results screen freezes the game again";
    EXPECT_FALSE(playerInput->enabled);
    EXPECT_TRUE(drew("level_completed.png"));
}

}  // namespace
}  // namespace hunt::test
