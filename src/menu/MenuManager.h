#pragma once
#include "platform/core/Core.h"

namespace hunt {

class AudioSource;
class SettingsPage;
class UILabel;

// The menu scene's controller, on the object named "MenuManager" (which also carries the menu
// music). It switches between the main menu, the level selection and the quit confirmation,
// shows one area's six level buttons with a lock over every level not yet unlocked, keeps the
// sound and music switches' labels and the music in step with the saved settings, and answers
// the menu's buttons. The whole visual state is re-applied from the flags and saved values every
// frame. Each menu start also starts the ad service.
class MenuManager : public Behaviour {
public:
    // The menu page to show: 0 main menu, 1 level selection, 3 quit confirmation, 4 how to play.
    // Outlives scene loads.
    static int32_t SceneSelection;
    // The hunt-start panel is shown instead of the scene buttons. Outlives scene loads.
    static bool Hunt;

    Ref<UILabel> SoundsLabel;  // the sound switch's label (designer)
    Ref<UILabel> MusicLabel;   // the music switch's label (designer)
    ObjectRef Menu;            // "MainMenu"
    ObjectRef LevelS;          // "LevelSelection"
    ObjectRef JungleLevel;     // "Jungle-Levels": the Jungle level buttons
    ObjectRef DesertLevel;     // "Desert-Levels"
    ObjectRef MountainLevel;   // "Mountain-Levels"
    ObjectRef SnowLevel;       // "Snow-Levels"
    ObjectRef _Camera;         // the object tagged "menuCam"
    ObjectRef SceneButtons;    // "Buttons-scene": shown while Hunt is false
    ObjectRef HuntStart;       // "HuntingStart": shown while Hunt is true
    ObjectRef Escaped;         // "Escape": the quit confirmation
    ObjectRef Help;            // "How to play": the touch menu's help, and the mouse's (designer)
    Ref<SettingsPage> Settings;  // the settings page the main menu opens (designer); the main menu hides under it
    // Level buttons "JLevel1" … "SLevel6" (level 1 of each area is never switched by the menu)
    // and the locks over levels 2 to 6: "JLock1" covers level 2, …, "JLock5" level 6.
    ObjectRef JL1, JL2, JL3, JL4, JL5, JL6, JLock1, JLock2, JLock3, JLock4, JLock5;
    ObjectRef DL1, DL2, DL3, DL4, DL5, DL6, DLock1, DLock2, DLock3, DLock4, DLock5;
    ObjectRef ML1, ML2, ML3, ML4, ML5, ML6, MLock1, MLock2, MLock3, MLock4, MLock5;
    ObjectRef SL1, SL2, SL3, SL4, SL5, SL6, SLock1, SLock2, SLock3, SLock4, SLock5;
    // The area whose level buttons show: 1 Jungle, 2 Desert, 3 Mountain, 4 Snow; any other value
    // (5 after BackFromHunt) leaves the area panels, buttons, locks and the menu camera as they are.
    int32_t SwapeLevels = 1;
    ObjectRef GoForHuntButton;  // the go-hunting button (designer)
    // Working state: 1 until the level selection has been shown once since start or No, then 2.
    int32_t togle = 1;

    static void reflect(Reflect<MenuManager>& r);
    void start() override;
    void update() override;

    void Play();
    // Shows the how-to-play page (page 4); BackMenu leaves it.
    void HowToPlay();
    void BackMenu();
    void JungleLevels();
    void DesertLevels();
    void MountainLevels();
    void SnowLevels();
    // One area on, stopping at Snow.
    void NextLevel();
    // One area back, stopping at Jungle.
    void PrevLevel();
    void GorForHunt();
    void BackFromHunt();
    // Loads the gun showroom (scene index 3).
    void GunShow();
    // Opens the privacy-policy page (build setting "privacyUrl").
    void OnPP();
    // Opens the developer's store page (build setting "developerAccount").
    void more();
    // Opens this game's store page (build setting "storeAppId").
    void StoreApps();
    void Yes();
    void No();
    // Flips the music switch between on and off and saves; a switch that is neither is left alone.
    void Music();
    // The same for the sound switch.
    void Sound();

    // The level button (k 1 to 6) and the lock over level k (k 2 to 6) of an area 1 to 4, or null.
    ObjectRef* levelButton(int area, int k);
    ObjectRef* levelLock(int area, int k);

private:
    void applyMusic();

    Ref<AudioSource> music_;  // the audio source on this object, found at start
};

}  // namespace hunt
