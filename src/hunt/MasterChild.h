#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace hunt {

class HuntBriefing;
class SettingsPage;
class UILabel;

// The referee of one hunt: the level's clock, the count of stags left, the outcome and its
// panels, the unlock of the next level, and the buttons of the pause, game-over,
// level-complete and quit panels. Pausing freezes the clock but not the world.
class MasterChild : public Behaviour {
public:
    // Scene names of the touch-controls root and the minimap root.
    static constexpr const char* kTouchControlsName = "TouchControls";
    static constexpr const char* kMinimapName = "Minimap";
    // The key that pauses a hunt in play and resumes a paused one (Escape opens the quit prompt).
    static constexpr const char* kPauseKey = "P";

    ObjectRef pauseButton;  // the on-screen pause button (designer)
    ObjectRef pause;        // "Pause", found at start
    ObjectRef Gameover;     // "GameOver"
    ObjectRef Escape;       // "Escape"
    ObjectRef NextLevel;    // "LevelComplet"
    ObjectRef playmode;     // "PlayMode": the in-play HUD root
    ObjectRef Player;       // the object tagged "Player"
    ObjectRef CFPP;         // the touch-controls root
    ObjectRef Radar;        // the minimap root
    ObjectRef JunglePos, DesertPos, MountainPos, SnowPos;  // the player's start point per area (designer)
    Ref<UILabel> timeLabel;    // remaining time, "m:ss" (designer)
    Ref<UILabel> StagesLabel;  // stags left (designer)
    Ref<HuntBriefing> briefing;  // the first-hunt briefing (designer): the clock and the player wait while it shows
    Ref<SettingsPage> settings;  // the settings page the pause panel opens (designer); covers the pause panel while open
    float Levelstime = 0;      // seconds left; the designer's value stays for a level outside 1 to 24
    std::vector<ObjectRef> stages;  // the objects tagged "Enemy" at the end of the last frame
    int32_t RemianedStages = 0;
    bool isPaused = false;
    bool isGameOver = false;
    bool isCompleted = false;
    bool isEscaped = false;
    int32_t togle = 1;  // ad latch: 1 = the next pause or outcome may offer an ad; 2 = one was offered

    static void reflect(Reflect<MasterChild>& r);
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;

    void PauSe();
    void Resume();
    void Restart();
    void menu();
    void nextLevel();
    void Yes();
    void No();
    void StoreApps();
    // Opens the settings page over the pause panel.
    void Settings();

    // "m:ss" of a remaining time in seconds (minutes floored, with a minus sign when negative).
    static std::string timeText(float seconds);

private:
    // Shows the one panel of the state: the quit prompt over everything, else the outcome, else
    // the pause; hides the others.
    void showPanel();
    void offerAd();
    void muteMusicIfSet();
    void setMusicMute(bool mute);
    static void setActive(const ObjectRef& o, bool active);
    bool settingsOpen() const;
    void closeSettings();
};

}  // namespace hunt
