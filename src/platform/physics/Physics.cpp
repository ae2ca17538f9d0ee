/*
 * Lets game code query the physics of the current engine without holding a PhysicsSystem. Each
 * cast turns origin, direction and distance into a start and an end point and passes them to the
 * system, which returns the hits. The system is looked up anew on each call, so nothing is kept
 * here between calls.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace hunt {

namespace {

PhysicsSystem* current() {
    Engine* e = Engine::currentOrNull();
    return e ? PhysicsSystem::of(*e) : nullptr;
}

}  // namespace

std::vector<RaycastHit> Physics::raycastAll(vec3 origin, vec3 direction, float maxDistance, bool hitTriggers) {
    PhysicsSystem* s = current();
    const float length = glm::length(direction);
    // Written as !(x > 0) so that NaN is refused along with zero and negative values.
    if (!s || !(length > 0.0f) || !(maxDistance > 0.0f)) return {};
    const float reach = std::min(maxDistance, kMaxDistance);
    // Dividing by the length allows a direction of any length: (0, 0, 2) with a reach of 10 is
    // multiplied by 5 and ends 10 units away.
    return s->raycastAll(origin, origin + direction * (reach / length), hitTriggers);
}

std::vector<RaycastHit> Physics::sphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance,
                                               bool hitTriggers) {
    PhysicsSystem* s = current();
    const float length = glm::length(direction);
    if (!s || !(length > 0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return {};
    const float reach = std::min(maxDistance, kMaxDistance);
    return s->sphereCastAll(origin, origin + direction * (reach / length), radius, hitTriggers);
}

bool Physics::raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    std::vector<RaycastHit> hits = raycastAll(origin, direction, maxDistance, hitTriggers);
    if (hits.empty()) return false;
    // Relies on raycastAll returning the nearest hit first.
    hit = hits.front();
    return true;
}

vec3 Physics::gravity() {
    PhysicsSystem* s = current();
    // Without a system the default is reported, and setGravity has no effect.
    return s ? s->world().gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::setGravity(vec3 gravity) {
    if (PhysicsSystem* s = current()) s->world().setGravity(gravity);
}

}  // namespace hunt
