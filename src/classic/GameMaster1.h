#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/gui/GuiStyle.h"

namespace hunt {

// The overlay of a classic wolf hunt (classic scenes 2 to 9). At start it places the level's
// wolves ("Wolf_Walk") at "spawnpoint_1" onwards, wolf k at point k; scenes 2 to 6 take their
// count and time from the level table, other scenes keep the designer's values. During the hunt
// it draws the pause button, the pause dialog (main menu, resume, restart) and, on Escape, the
// quit dialog, holding the game still through the time scale and the player's PlayerInput. The
// results component (LevelCompeletedOrGameOver) and the level's music sit on the same object.
class GameMaster1 : public Behaviour {
public:
    static void reflect(Reflect<GameMaster1>& r);

    std::vector<ObjectRef> SpawnPoints;  // "spawnpoint_1" to "spawnpoint_10" in order; filled at start
    Prefab WolfWalk;                     // "Wolf_Walk", loaded at start
    int32_t totalStagsWalk = 0;          // wolves placed at start, at most 10
    int32_t LevelTotalTime = 0;          // the level's time, seconds; shown nowhere, ends nothing
    bool isPauseClicked = false;         // the pause dialog is open
    GuiStyle pauseStyle;  // pause button, hidden once the level is won or lost
    Rect pauseR;
    std::string pauseBGText;  // pause dialog background
    Rect PausebgR;
    std::string GpauseText;  // pause dialog caption
    Rect GpauseR;
    GuiStyle MainMenuStyel;  // pause dialog: the title (scene 0)
    Rect MainMenuR;
    GuiStyle ResumeStyle;  // pause dialog: back to the hunt
    Rect ResumeR;
    GuiStyle RestartStyel;  // pause dialog: this scene again
    Rect RestartR;
    std::string EscapeBGText;  // quit dialog background
    Rect EscapeR;
    GuiStyle YesStyel;  // quit dialog: quits the application
    Rect yesR;
    GuiStyle noStyle;  // quit dialog: back to the hunt
    Rect noR;
    bool isEscapeClicked = false;  // the quit dialog is open
    int32_t adAds = 0;             // ad hook flag: 1 at start, on Resume and on closing the quit dialog

    void start() override;
    void update() override;
    void onGUI() override;

private:
    // What the quit dialog's No button does; closing the dialog with Escape does the same.
    void closeQuitDialog();
    // Player input and time scale back on, music as saved.
    void backToHunt();

    float native_height = 800;
    float native_width = 1280;
};

}  // namespace hunt
