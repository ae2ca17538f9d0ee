#pragma once
#include "platform/core/Core.h"

namespace hunt {

class GunBehaviour;
class PlayerController;
class TouchControls;

// Brings the player's saved settings (the settings page's) into the hunt every frame, so that a
// change made on the pause panel's settings page holds from the next frame: the look sensitivity,
// times the scope sensitivity while the rifle's scope is up, and the inverted vertical look become
// the player controller's lookScale; the control size, opacity and left-handed layout become the
// on-screen controls' controlScale, opacity and mirrored. With gyroscope aim on, the device's
// gyroscope turns the player too, added to the look axes (gyroTurn).
class PlayerSettings : public Behaviour {
public:
    Ref<PlayerController> player;  // the walker whose turning it scales
    Ref<TouchControls> controls;   // the on-screen controls it lays out
    Ref<GunBehaviour> rifle;       // whose scope selects the scope sensitivity

    static void reflect(Reflect<PlayerSettings>& r);
    void update() override;

    // The look factor of the saved settings, with the scope up or down.
    static vec2 lookScale(bool scoped);
    // With gyroscope aim on, the turn (degrees, yaw right and pitch up) a gyroscope reading gives
    // over dt seconds: the device's own turn times the gyroscope sensitivity and the scope's zoom
    // factor (the look axes' slower turn through the scope; 1 unscoped).
    static vec2 gyroTurn(vec3 rate, float dt, float zoom);
    static float zoomOf(const PlayerController& walker);
};

}  // namespace hunt
