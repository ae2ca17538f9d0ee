#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/BodyId.h"

namespace hunt {

// Two colliders of different bodies touching or overlapping after the last step.
struct Contact {
    BodyId bodyA;  // the body of the lower slot index
    BodyId bodyB;
    uint64_t ownerA = 0;
    uint64_t ownerB = 0;
    uint64_t colliderA = 0;  // ColliderDef::colliderId on bodyA
    uint64_t colliderB = 0;  // ColliderDef::colliderId on bodyB
    bool trigger = false;    // at least one of the two colliders is a trigger
    glm::vec3 point{0.0f};   // world, metres: the deepest point between the two
    glm::vec3 normal{0.0f};  // world, unit length, on B pointing towards A
    float separation = 0.0f;  // metres; negative is penetration, at most +0.01 (touching)
};

}  // namespace hunt
