/*
 * Records what game code asks of an agent in fields and flags, which the NavSystem carries out in
 * its next step. awake() enters the agent in that system and onDestroy() takes it out again.
 * Queries go to the system's world by id_, with a plain fallback while there is no system or no
 * id.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavSystem.h"

namespace hunt {
namespace {

// Null when the component has no object or the engine has no NavSystem, so callers must check.
NavSystem* systemOf(const Component& c) {
    GameObject* o = c.gameObject();
    return o ? NavSystem::of(o->scene().engine()) : nullptr;
}

}  // namespace

void NavMeshAgent::reflect(Reflect<NavMeshAgent>& r) {
    r.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("destination", &NavMeshAgent::destination)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("enabled", static_cast<bool NavMeshAgent::*>(&NavMeshAgent::enabled));
}

void NavMeshAgent::setDestination(vec3 point) {
    destination = point;
    destinationWanted_ = true;
    // A pending reset is handled before a destination and would hold this request back.
    resetWanted_ = false;
}

void NavMeshAgent::resetPath() {
    resetWanted_ = true;
    // resume_ goes too, since placing an agent with it set asks for the destination again.
    destinationWanted_ = resume_ = false;
}

// The object moves at once, the crowd's agent at the next step. The target is kept apart from the
// transform, so moving the object again before that step does not change where the agent is put.
void NavMeshAgent::warp(vec3 point) {
    warpWanted_ = true;
    warpTarget_ = point;
    transform().setPosition(point);
}

bool NavMeshAgent::hasDestination() const {
    // A request counts as soon as it is made, even before the agent has been placed.
    if (destinationWanted_) return true;
    const NavSystem* s = systemOf(*this);
    return s && id_ >= 0 && const_cast<NavSystem*>(s)->world().hasDestination(id_);
}

vec3 NavMeshAgent::velocity() const {
    NavSystem* s = systemOf(*this);
    return s && id_ >= 0 ? s->world().velocity(id_) : vec3(0);
}

NavAgentParams NavMeshAgent::params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.acceleration = acceleration;
    p.turnSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.maxSpeed = speed;
    return p;
}

void NavMeshAgent::awake() {
    // What content gave is a starting value, not a request: only changes from here on send the agent.
    sentDestination_ = destination;
    if (NavSystem* s = systemOf(*this)) s->add(*this);
}

void NavMeshAgent::onDestroy() {
    if (NavSystem* s = systemOf(*this)) s->remove(*this);
}

}  // namespace hunt
