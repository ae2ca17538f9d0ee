#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/BodyId.h"

namespace hunt {

// Where a ray or a sweep struck one collider.
struct RayHit {
    BodyId body;              // the body struck
    uint64_t owner = 0;       // that body's BodyDef::owner
    uint64_t colliderId = 0;  // the ColliderDef::colliderId of the collider struck
    bool trigger = false;     // the collider struck is a trigger
    glm::vec3 point{0.0f};    // world, metres (for a sweep: the contact point on the collider)
    glm::vec3 normal{0.0f};   // world, unit length, facing back towards the start
    float distance = 0.0f;    // metres from the start along the ray or sweep
};

}  // namespace hunt
