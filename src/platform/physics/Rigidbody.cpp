/*
 * Forwards a component's forces, velocities and sleep queries to the physics world. Each call
 * finds the PhysicsSystem through the owning object's scene and engine, has it prepare this body,
 * and passes the result to the world. Without an object or a system, writes do nothing and reads
 * return zero or false. The lifecycle hooks only tell the system to add, remove or recheck the
 * body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsSystem.h"

namespace hunt {

namespace {

// Looked up on each call and not cached; callers must test for null.
PhysicsSystem* systemOf(const Component& c) {
    GameObject* o = c.gameObject();
    return o ? PhysicsSystem::of(o->scene().engine()) : nullptr;
}

}  // namespace

void Rigidbody::reflect(Reflect<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic);
}

// prepare runs as an argument, so it finishes before the world applies the push; the other calls
// here rely on the same order.
void Rigidbody::addForce(vec3 force, ForceMode mode) {
    if (PhysicsSystem* s = systemOf(*this)) s->world().addForce(s->prepare(*this), force, mode);
}

void Rigidbody::addForceAtPosition(vec3 force, vec3 position, ForceMode mode) {
    if (PhysicsSystem* s = systemOf(*this)) s->world().addForceAtPosition(s->prepare(*this), force, position, mode);
}

void Rigidbody::addTorque(vec3 torque, ForceMode mode) {
    if (PhysicsSystem* s = systemOf(*this)) s->world().addTorque(s->prepare(*this), torque, mode);
}

vec3 Rigidbody::velocity() const {
    PhysicsSystem* s = systemOf(*this);
    return s ? s->world().linearVelocity(s->prepare(*this)) : vec3(0);
}

void Rigidbody::setVelocity(vec3 velocity) {
    if (PhysicsSystem* s = systemOf(*this)) s->world().setLinearVelocity(s->prepare(*this), velocity);
}

vec3 Rigidbody::angularVelocity() const {
    PhysicsSystem* s = systemOf(*this);
    return s ? s->world().angularVelocity(s->prepare(*this)) : vec3(0);
}

void Rigidbody::setAngularVelocity(vec3 velocity) {
    if (PhysicsSystem* s = systemOf(*this)) s->world().setAngularVelocity(s->prepare(*this), velocity);
}

bool Rigidbody::isSleeping() const {
    PhysicsSystem* s = systemOf(*this);
    return s && s->world().isSleeping(s->prepare(*this));
}

void Rigidbody::awake() {
    if (PhysicsSystem* s = systemOf(*this)) s->add(*this);
}

void Rigidbody::onDestroy() {
    if (PhysicsSystem* s = systemOf(*this)) s->remove(*this);
}

// The new state is ignored: switching on and switching off both just mark the system as changed.
void Rigidbody::onActiveChanged(bool) {
    if (PhysicsSystem* s = systemOf(*this)) s->markChanged();
}

}  // namespace hunt
