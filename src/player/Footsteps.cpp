/*
 * Adds up the horizontal distance walked each frame and plays a surface sound whenever it reaches
 * a stride.
 */
#include "player/Footsteps.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShot.h"
#include "platform/kit/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hunt {

void Footsteps::reflect(Reflect<Footsteps>& r) {
    r.field("stride", &Footsteps::stride)
        .field("soundPrefix", &Footsteps::soundPrefix)
        .field("defaultSurface", &Footsteps::defaultSurface)
        .field("volume", &Footsteps::volume)
        .field("teleport", &Footsteps::teleport);
}

std::string Footsteps::surfaceBelow(vec3 from, const GameObject* self, float reach) {
    for (const RaycastHit& hit : Physics::raycastAll(from, vec3(0, -1, 0), reach, false))
        if (!hit.gameObject->transform().isChildOf(self)) return hit.collider->surface;
    return "";
}

void Footsteps::start() {
    controller_ = gameObject()->getComponent<PlayerController>();
    last_ = gameObject()->transform().position();
}

void Footsteps::lateUpdate() {
    const vec3 now = gameObject()->transform().position();
    const float moved = glm::length(vec2(now.x - last_.x, now.z - last_.z));
    // Updated before the early return, so distance covered in the air or by a teleport is not
    // counted on a later frame.
    last_ = now;
    const PlayerController* c = controller_.get();
    if (!c || !c->grounded() || moved > teleport) return;
    walked_ += moved;
    if (walked_ < stride) return;
    // The remainder carries over: 2.5 walked at a stride of 2.2 leaves 0.3 towards the next step.
    walked_ -= stride;
    // The ray starts 0.5 above the player's position and is 1.5 long, so it reaches 1 unit below
    // it.
    std::string surface = surfaceBelow(now + vec3(0, 0.5f, 0), gameObject(), 1.5f);
    if (surface.empty()) surface = defaultSurface;
    AudioSystem::playEffect(*gameObject(), {.clip = soundPrefix + surface + ".wav", .volume = volume});
}

}  // namespace hunt
