#pragma once
#include "platform/core/Core.h"
#include "platform/kit/PlayerController.h"

namespace hunt {

// Relays the controls to the player controller every frame (look "Mouse X"/"Mouse Y", walk
// "Horizontal"/"Vertical", "Jump" held) and keeps the flags the rifle mirrors: aim and aimY
// switch on above a quarter of full deflection and off only at exactly 0; Walk has no memory.
class Movement : public Behaviour {
public:
    static void reflect(Reflect<Movement>& r);

    float xAsix = 0;      // this frame's "Mouse X", -1 to 1 (from the mouse: its whole motion, see Input::getAxis)
    float yAxix = 0;      // this frame's "Mouse Y", likewise
    bool Walk = false;    // walking
    bool aim = false;     // turning sideways
    bool aimY = false;    // turning up or down
    float MoveXaxis = 0;  // this frame's "Horizontal", -1 to 1
    float MoveZaxis = 0;  // this frame's "Vertical", -1 to 1
    // The main camera's unzoomed field of view (degrees): looking through the scope at a narrower
    // one turns slower by the ratio, so a pixel or a finger's motion moves the picture as far at 20° as at 60°.
    float normalFieldOfView = 60;

    // The flag rule of aim and aimY: the next value for an input and the current value.
    static bool lookFlag(float input, bool current);
    // The rule of Walk.
    static bool walkFlag(float sideways, float forward);
    // What look input is multiplied by at that field of view: fieldOfView / normalFieldOfView.
    float lookScale(float fieldOfView) const;

    void start() override;
    void update() override;

private:
    Ref<PlayerController> FPSmotor;
};

}  // namespace hunt
