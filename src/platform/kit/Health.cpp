/*
 * Counts damage down and, once, swaps the animal for a dead body that takes over its pose, scale
 * and the push of the shot.
 */
#include "platform/kit/Health.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

void Health::reflect(Reflect<Health>& r) {
    r.field("hitPoints", &Health::hitPoints).field("deadBodies", &Health::deadBodies);
}

void Health::applyDamage(int amount, vec3 push, int deadBody) {
    if (dead_) return;
    hitPoints -= amount;
    // Exactly 0 is dead: from 25, hits of 10 leave 15, 5, then -5, and the third one kills.
    if (hitPoints > 0) return;
    dead_ = true;
    GameObject* animal = gameObject();
    if (!deadBodies.empty()) {
        // A negative index takes the first template; with three templates, 7 becomes 2.
        const size_t index = deadBody < 0 ? 0 : std::min(static_cast<size_t>(deadBody), deadBodies.size() - 1);
        Transform& t = animal->transform();
        if (GameObject* body = GameObject::instantiate(Resources::load(deadBodies[index]), t.position(), t.rotation())) {
            body->transform().setLocalScale(t.localScale());
            if (auto* rb = body->getComponent<Rigidbody>()) rb->addForce(push, ForceMode::Impulse);
        }
    }
    // Comes last because t above still refers to this animal's transform.
    GameObject::destroy(animal);
}

}  // namespace hunt
