#pragma once
#include <string>

namespace hunt {

class AudioSource;
class GameObject;

// What the classic screens share: the GUI scale of their 1280 by 800 reference layout and the
// music and player-input switches they flip.
struct ClassicGui {
    // Sets the GUI matrix to a pure scale from reference units to the screen's pixels.
    static void scaleTo(float nativeWidth, float nativeHeight);
    // "True": the source on; "False": off; any other saved "MusicOn" leaves it as it is.
    static void applyMusic(AudioSource* music);
    // Off when "MusicOn" holds "True" or "False"; untouched otherwise.
    static void muteMusic(AudioSource* music);
    // Switches the PlayerInput of the object tagged "Player" (nothing when there is none).
    static void setPlayerInput(bool on);
    // Whether the saved "MusicOn" reads exactly this text.
    static bool musicIs(const char* value);
};

}  // namespace hunt
