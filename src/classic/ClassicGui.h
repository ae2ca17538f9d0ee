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
    // Music switch on: the source on; off: the source off; neither (never written): left as it is.
    static void applyMusic(AudioSource* music);
    // Off when the music switch is on or off; untouched when it is neither.
    static void muteMusic(AudioSource* music);
    // Switches the PlayerInput of the object tagged "Player" (nothing when there is none).
    static void setPlayerInput(bool on);
};

}  // namespace hunt
