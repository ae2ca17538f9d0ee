#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/gui/GuiStyle.h"

namespace hunt {

// The results of a classic wolf hunt. Every frame it counts the objects tagged "wolf": none left
// completes the level and writes the saved integer "Ln" (n the scene index, 2 to 9) to 1, every
// such frame; a negative healthR width loses it first. While either holds, its GUI passes freeze
// the game (music off, player input off, time scale 0) behind the game over, level completed
// (scenes 2 to 5) or game completed (above 5, no buttons) screen. A level launcher (GameMaster) on
// the same object keeps the screens away. Pictures over the 1280 by 800 reference layout.
class LevelCompeletedOrGameOver : public Behaviour {
public:
    static void reflect(Reflect<LevelCompeletedOrGameOver>& r);

    GuiStyle timeStyle;  // time display; not drawn
    Rect timeR;
    GuiStyle scoreStyle;  // score display; not drawn
    Rect scoreR;
    GuiStyle animalNo;  // remaining-animals display; not drawn
    Rect animalR;
    std::string healthBarText;  // health bar frame; not drawn
    Rect healthBarR;
    std::string healthText;  // health bar fill; not drawn
    Rect healthR;            // a width below 0 loses the level
    std::string gameOverText;  // game over caption
    Rect gameOverR;
    GuiStyle restartStyle;  // game over: reload this scene
    Rect restartR;
    GuiStyle mainMenuStyle;  // game over: the title (scene 0)
    Rect mainMenuR;
    std::string gameOverBackgroundT;  // game over background
    Rect gameOverBackgroundR;
    std::string levelcompletedText;  // level completed picture (scenes 2 to 5)
    Rect levelcompletedR;
    std::string GamecompletedText;  // game completed picture (scenes above 5)
    Rect GamecompletedR;
    GuiStyle restartStyle1;  // a second restart button; no screen draws it
    Rect restartR1;
    GuiStyle mainMenuStyle1;  // level completed: the title (scene 0)
    Rect mainMenuR1;
    GuiStyle nextLevelStyle;  // level completed: the next scene
    Rect nextLevelR;
    float TotalTime = 0;               // seconds left on the countdown, game time; may go below 0
    float RemainStag = 0;              // unused
    int32_t ab = 0;                    // 1 at start, 2 from the first frame on
    std::vector<ObjectRef> stages;     // the live wolves of the latest frame
    int32_t totalStages = 0;           // entries in stages
    bool GameOver = false;             // the level is lost; stays set for the scene
    bool Complt = false;               // the level is complete; stays set for the scene
    GuiStyle timeShowStyle;  // countdown display; not drawn
    Rect timeShowR;
    float tempTime = 0;  // TotalTime rounded to the nearest whole number, halves to even
    int32_t adAds = 0;   // ad hook flag, 1 from start on; no ad is shown

    void start() override;
    void update() override;
    void onGUI() override;

private:
    void freeze();
    void release();
    bool launcherHere() const;

    float native_height = 800;
    float native_width = 1280;
};

}  // namespace hunt
