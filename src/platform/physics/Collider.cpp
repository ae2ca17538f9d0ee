/*
 * Ties a collider's life to the PhysicsSystem of its scene's engine: waking registers it,
 * destruction takes it out, and a change of activity marks the grouping into bodies as out of
 * date.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

namespace {

PhysicsSystem* systemOf(const Component& c) {
    GameObject* o = c.gameObject();
    // Null without an object or a PhysicsSystem; the life cycle methods then do nothing.
    return o ? PhysicsSystem::of(o->scene().engine()) : nullptr;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object, so a Rigidbody there wins over one on a
    // parent.
    for (GameObject* o = gameObject(); o; o = o->transform().parent())
        if (o->activeInHierarchy())
            if (Rigidbody* rb = o->getComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::awake() {
    if (PhysicsSystem* s = systemOf(*this)) s->add(*this);
}

void Collider::onDestroy() {
    if (PhysicsSystem* s = systemOf(*this)) s->remove(*this);
}

void Collider::onActiveChanged(bool) {
    if (PhysicsSystem* s = systemOf(*this)) s->markChanged();
}

}  // namespace hunt
