#pragma once
#include <string>

#include "platform/core/Core.h"
#include "progress/SavedKeys.h"

namespace hunt {

class UILabel;
class UISlider;

// The settings page, the same in the menu, the hunt's pause panel and the classic title: five
// sliders (look, scope and gyroscope sensitivity, control size and opacity) and five switches
// (inverted look, left-handed layout, gyroscope aim, sound, music), each showing and writing its
// saved key at once (docs/settings.md). Sound and music are the very switches of the menu's sound
// and music buttons ("SoundOn", "MusicOn"). Its object stays active; `page` shows while it is open.
class SettingsPage : public Behaviour {
public:
    ObjectRef page;  // the page's root (hidden until Open)
    Ref<UISlider> lookSlider, scopeSlider, sizeSlider, opacitySlider, gyroSlider;
    Ref<UILabel> lookValue, scopeValue, sizeValue, opacityValue, gyroValue;  // each slider's figure
    Ref<UILabel> invertLabel, leftHandedLabel, gyroLabel, callsLabel, soundLabel, musicLabel;  // each switch's caption
    bool isOpen = false;

    static void reflect(Reflect<SettingsPage>& r);
    void start() override;
    void update() override;

    void Open();
    void Close();
    // A slider moved: every slider's value is saved (rounded to steps of kStep of its setting).
    void Slid();
    void InvertLook();
    void LeftHanded();
    void GyroAim();
    // Shows or hides stag calls at the screen's edge (while never set, it follows the sound switch).
    void StagCalls();
    // Flip the sound and music switches, as the menu's buttons do.
    void Sound();
    void Music();

    static constexpr int kStep = 5;
    // A switch's caption, "<name>: On" or "<name>: Off".
    static std::string switchText(const char* name, bool on);
    // A slider's position (0 to 1) of a setting's value, and the value (a whole step) at a position.
    static float position(const SavedKeys::Setting& s, int value);
    static int valueAt(const SavedKeys::Setting& s, float position);

private:
    void show();
};

}  // namespace hunt
