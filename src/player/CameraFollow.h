#pragma once
#include "platform/core/Core.h"

namespace hunt {

// Glides the camera it sits on between the normal viewpoint ("Cam") and the aiming one
// ("Look"), toggled by each press of "Fire3" while time runs (as the rifle's scope is), at the end
// of every frame: position and forward direction each cover frame time × Smooth (at most all) of
// the remaining way.
class CameraFollow : public Behaviour {
public:
    static void reflect(Reflect<CameraFollow>& r);

    float Smooth = 10;      // glide rate, per second
    bool aim = false;       // the aiming viewpoint is selected
    ObjectRef StandartPos;  // the normal viewpoint, "Cam", found at start
    ObjectRef LookAtPos;    // the aiming viewpoint, "Look" when the scene has one, else content

    void start() override;
    void lateUpdate() override;
};

}  // namespace hunt
