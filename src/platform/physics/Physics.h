#pragma once
#include <vector>

#include "platform/core/Types.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

// Scene queries and settings of the current engine's physics, for game code. Without a
// PhysicsSystem in the engine they find nothing.
class Physics {
public:
    // Units: the longest ray.
    static constexpr float kMaxDistance = 10000.0f;

    // Every collider along the ray, nearest first. direction need not be unit length (zero finds
    // nothing); triggers are included unless hitTriggers is false.
    static std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance = kMaxDistance,
                                              bool hitTriggers = true);
    // Every collider a sphere of that radius strikes as it moves from origin along direction, nearest
    // first (distance: how far the sphere's centre went before touching it; point: the contact on the
    // collider; normal: the collider's surface there, facing the sphere). Zero length or radius finds nothing.
    static std::vector<RaycastHit> sphereCastAll(vec3 origin, float radius, vec3 direction,
                                                 float maxDistance = kMaxDistance, bool hitTriggers = true);
    // The nearest of raycastAll into hit; false (hit untouched) when there is none.
    static bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance = kMaxDistance,
                        bool hitTriggers = true);
    // Units per second², default (0, -9.81, 0); it resets with each scene load.
    static vec3 gravity();
    static void setGravity(vec3 gravity);
};

}  // namespace hunt
