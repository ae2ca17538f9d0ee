#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

class PlayerController;

// The player's footsteps: every `stride` units walked on the ground, a step of the surface
// underfoot, "<soundPrefix><surface>.wav" (the surface named by the collider below the player;
// defaultSurface where it names none), played as a sound effect (silent while the sound switch is
// off). Sits on the player beside its PlayerController; a jump (off the ground) or a move of
// more than `teleport` units in one frame (being put at a start point) takes no steps.
class Footsteps : public Behaviour {
public:
    static void reflect(Reflect<Footsteps>& r);

    float stride = 2.2f;                      // units walked per step
    std::string soundPrefix = "footstep_";
    std::string defaultSurface = "ground";
    float volume = 0.45f;
    float teleport = 3;                       // units in one frame: a move, not a walk

    // The surface of the first collider straight below `from` that is not part of `self`, within
    // `reach` units; "" when there is none or it names none.
    static std::string surfaceBelow(vec3 from, const GameObject* self, float reach);

    void start() override;
    void lateUpdate() override;

private:
    Ref<PlayerController> controller_;
    vec3 last_ = vec3(0);
    float walked_ = 0;
};

}  // namespace hunt
