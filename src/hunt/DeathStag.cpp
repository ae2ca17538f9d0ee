/*
 * Turns the Death flag into a fade to the death clip, a frozen body and a delayed removal.
 */
#include "hunt/DeathStag.h"

#include "platform/anim/Animation.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

void DeathStag::update() {
    if (!Death) return;
    Log::write("Shooted");
    GameObject::destroy(gameObject(), 5);
    if (auto* anim = gameObject()->getComponent<Animation>()) anim->crossFade("death", 1.5f);
    if (auto* body = gameObject()->getComponent<Rigidbody>()) {
        // Kinematic, so forces and collisions no longer push the dying stag.
        body->isKinematic = true;
        body->useGravity = false;
    }
}

}  // namespace hunt
