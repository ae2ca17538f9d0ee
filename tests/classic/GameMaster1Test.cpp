// The wolf-hunt overlay: wolves by the level table at their spawn points, the pause and quit
// dialogs holding the game still, and the pause button hidden once the hunt is over.
#include <gtest/gtest.h>

#include "classic/WolfHuntFixture.h"

namespace hunt::test {
namespace {

using Overlay = WolfHuntFixture;

TEST_F(Overlay, EachLevelPlacesItsWolvesAtTheFirstSpawnPointsInOrder) {
    wolvesAtStart = 2;
    const struct {
        int scene, wolves, seconds;
    } cases[] = {{2, 3, 60}, {3, 4, 80}, {4, 6, 100}, {5, 8, 120}, {6, 10, 140}, {7, 2, 999}, {9, 2, 999}};
    for (const auto& c : cases) {
        load(c.scene);
        frames();
        EXPECT_EQ(overlay->totalStagsWalk, c.wolves) << "scene " << c.scene;
        EXPECT_EQ(overlay->LevelTotalTime, c.seconds) << "scene " << c.scene;
        const auto placed = GameObject::findGameObjectsWithTag("wolf");
        ASSERT_EQ(static_cast<int>(placed.size()), c.wolves) << "scene " << c.scene;
        for (int k = 0; k < c.wolves; ++k) EXPECT_EQ(placed[k]->transform().position().x, 10.0f * (k + 1)) << "wolf " << k;
        ASSERT_EQ(overlay->SpawnPoints.size(), 10u);
        EXPECT_EQ(overlay->SpawnPoints[9].get()->name(), "spawnpoint_10");
    }
}

TEST_F(Overlay, NoWolvesOutsideTheTableWithTheDesignersZero) {
    load(8);
    frames();
    EXPECT_EQ(wolves(), 0);
    EXPECT_TRUE(results->Complt);
}

TEST_F(Overlay, PauseHoldsTheGameAndResumeReleasesIt) {
    load(2);
    frames();
    EXPECT_TRUE(drew("pause.png"));
    overlay->adAds = 0;
    tap(overlay->pauseR);
    EXPECT_TRUE(overlay->isPauseClicked);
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

TEST_F(Overlay, ThePauseDialogsOtherButtonsLoadAtFullSpeed) {
    const struct {
        Rect GameMaster1::*button;
        int scene;
    } cases[] = {{&GameMaster1::MainMenuR, 0}, {&GameMaster1::RestartR, 3}};
    for (const auto& c : cases) {
        load(3);
        frames();
        tap(overlay->pauseR);
        frames();
        tap(overlay->*c.button);
        EXPECT_EQ(engine->pendingScene(), c.scene);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(playerInput->enabled);
    }
}

TEST_F(Overlay, EscapeAsksToQuitAndNoOrEscapeAgainGoesBackToTheHunt) {
    enum class Close { NoButton, EscapeKey };
    for (Close close : {Close::NoButton, Close::EscapeKey}) {
        for (const char* saved : {"True", "False"}) {
            PlayerPrefs::SetString("MusicOn", saved);
            load(2);
            frames();
            EXPECT_EQ(music->enabled, std::string(saved) == "True") << "start applies the saved music";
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
            EXPECT_EQ(music->enabled, std::string(saved) == "True") << saved;
        }
    }
}

TEST_F(Overlay, QuitDialogsYesQuitsAndEscapeWhilePausedStaysPaused) {
    load(2);
    frames();
    tap(overlay->pauseR);
    pressEscape();
    EXPECT_TRUE(overlay->isPauseClicked);
    EXPECT_FALSE(overlay->isEscapeClicked) << "the pause dialog clears the quit flag in the same pass";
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
    tap(overlay->pauseR);
    EXPECT_FALSE(overlay->isPauseClicked);
    pressEscape();
    EXPECT_TRUE(overlay->isEscapeClicked);
    tap(overlay->noR);
    frames();
    EXPECT_EQ(Time::timeScale(), 0) << "the results screen freezes the game again";
    EXPECT_FALSE(playerInput->enabled);
    EXPECT_TRUE(drew("level_completed.png"));
}

}  // namespace
}  // namespace hunt::test
