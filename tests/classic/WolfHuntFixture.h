/*
 * Builds a small wolf-hunt scene in code, so that tests can drive the overlay and the results
 * without the real scene data. SetUp stores the build function, and loading a scene with index 2
 * or higher runs it and fills the pointers. The overlay, the results and the music share one
 * object. `wolvesAtStart` and `withLauncher` are read during the build, so a test sets them before
 * it loads the scene; a later change counts only from the next load.
 */
#pragma once
#include <string>

#include "classic/ClassicFixture.h"
#include "classic/GameMaster1.h"
#include "classic/LevelCompeletedOrGameOver.h"
#include "progress/GameMaster.h"

namespace hunt::test {

// A wolf-hunt scene as the overlay and the results expect it: ten spawn points along x, the
// player with its input switch, and the overlay, the results and the music on "WolfHunt".
// `wolvesAtStart` of the designer is used outside scenes 2 to 6.
struct WolfHuntFixture : ClassicFixture {
    GameMaster1* overlay = nullptr;
    LevelCompeletedOrGameOver* results = nullptr;
    AudioSource* music = nullptr;
    PlayerInput* playerInput = nullptr;
    int wolvesAtStart = 0;
    bool withLauncher = false;

    void SetUp() override {
        ClassicFixture::SetUp();
        build = [this](int index) {
            // Scenes 0 and 1 get no hunt objects, and the pointers are not updated for them.
            if (index < 2) return;
            // Point 1 stands at x 10 and point 10 at x 100, all at z 3. The names count from 1.
            for (int i = 1; i <= 10; ++i) make("spawnpoint_" + std::to_string(i))->transform().setLocalPosition(vec3(10.0f * i, 0, 3));
            playerInput = makePlayer();
            GameObject* o = make("WolfHunt");
            overlay = o->addComponent<GameMaster1>();
            results = o->addComponent<LevelCompeletedOrGameOver>();
            music = o->addComponent<AudioSource>();
            // Added last and only on request, so that the hunt can be tested with and without a
            // GameMaster beside the overlay.
            if (withLauncher) o->addComponent<GameMaster>();
            overlay->totalStagsWalk = wolvesAtStart;
            overlay->LevelTotalTime = 999;
            overlay->pauseStyle = {"pause.png", "", ""};
            overlay->pauseR = {1170, 20, 90, 80};
            overlay->pauseBGText = "pause_bg.png";
            overlay->GpauseText = "paused.png";
            overlay->MainMenuStyel = {"main_menu.png", "", ""};
            overlay->MainMenuR = {490, 310, 300, 80};
            overlay->ResumeStyle = {"resume.png", "", ""};
            overlay->ResumeR = {490, 410, 300, 80};
            overlay->RestartStyel = {"restart.png", "", ""};
            overlay->RestartR = {490, 510, 300, 80};
            overlay->EscapeBGText = "quit.png";
            overlay->YesStyel = {"yes.png", "", ""};
            overlay->yesR = {450, 440, 160, 80};
            overlay->noStyle = {"no.png", "", ""};
            overlay->noR = {670, 440, 160, 80};
            results->gameOverBackgroundT = "over_bg.png";
            results->gameOverText = "game_over.png";
            results->restartStyle = {"over_restart.png", "", ""};
            // The two result screens share their places: restart here and the menu button of the
            // completed screen have the same rectangle, as do this screen's menu button and next
            // level. A tap there means something different on each screen, and the separate
            // texture names tell which one was drawn.
            results->restartR = {330, 450, 300, 80};
            results->mainMenuStyle = {"over_menu.png", "", ""};
            results->mainMenuR = {650, 450, 300, 80};
            results->levelcompletedText = "level_completed.png";
            results->GamecompletedText = "game_completed.png";
            results->mainMenuStyle1 = {"done_menu.png", "", ""};
            results->mainMenuR1 = {330, 450, 300, 80};
            results->nextLevelStyle = {"next_level.png", "", ""};
            results->nextLevelR = {650, 450, 300, 80};
        };
    }
    int wolves() const { return static_cast<int>(GameObject::findGameObjectsWithTag("wolf").size()); }
    // Destroys the wolves that exist at the time of the call; wolves spawned afterwards need
    // another call.
    void killWolves() {
        for (GameObject* w : GameObject::findGameObjectsWithTag("wolf")) GameObject::destroy(w);
    }
};

}  // namespace hunt::test
