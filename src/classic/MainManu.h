#pragma once
#include <string>

#include "platform/core/Core.h"
#include "platform/gui/GuiStyle.h"

namespace hunt {

class SettingsPage;

// The classic title screen (classic scene 0): play, the remembered sound and music switches, the
// store link, the help panel, the settings page and, on Escape, the quit dialog. Everything is drawn over the 1280 by 800 reference
// layout; the screen's music is the AudioSource on this object.
class MainManu : public Behaviour {
public:
    static void reflect(Reflect<MainManu>& r);

    std::string BackGroundTex;  // background picture, drawn first on every pass
    Rect BackGroundR;           // reference units
    std::string titleText;      // title picture
    Rect titleR;
    GuiStyle playStyle;  // play: loads the level select (scene 1)
    Rect playR;
    GuiStyle soundOnStyle;  // shown while the sound switch is on; switches it off
    Rect soundOnR;
    GuiStyle soundOffStyle;  // shown while the sound switch is off; switches it on
    Rect soundOffR;
    GuiStyle musicOnStyle;  // shown while the music switch is on; switches it off
    Rect musicOnR;
    GuiStyle musicOffStyle;  // shown while the music switch is off; switches it on
    Rect musicOffR;
    GuiStyle moreStyle;  // opens the developer's store page (build setting "developerAccount")
    Rect moreR;
    GuiStyle settingsStyle;  // opens the settings page; the title's buttons hide while it is open
    Rect settingsR;
    Ref<SettingsPage> settings;
    GuiStyle helpStyle;  // help button: opens the help panel
    Rect helpR;
    std::string helppanelText;  // help panel picture, drawn over the background while ishelp
    Rect helppanelR;
    GuiStyle helpBackStyle;  // help panel's back button: closes it
    Rect helpBackR;
    std::string EscapeBGText;  // quit dialog background
    Rect EscapeR;
    GuiStyle YesStyel;  // quit dialog: quits the application
    Rect yesR;
    GuiStyle noStyle;  // quit dialog: reloads the title with the dialog closed
    Rect noR;
    bool isEscapeClicked = false;  // the quit dialog is open
    bool ishelp = false;           // help panel open; cleared at start

    void start() override;
    void update() override;
    void onGUI() override;

private:
    float native_height = 800;
    float native_width = 1280;
    bool togAdd = false;  // Escape was pressed and the dialog has not been drawn since
};

}  // namespace hunt
