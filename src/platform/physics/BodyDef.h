#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ColliderDef.h"

namespace hunt {

// Everything a new body needs. Set only what differs from the defaults.
struct BodyDef {
    glm::vec3 position{0.0f};                    // world, metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world; normalised on use
    float mass = 0.0f;       // kg; 0 makes a static body (moves only when set), above 0 a dynamic one
    bool kinematic = false;  // moved only by setPose/movePose, pushes dynamic bodies; mass is kept for when it ends
    bool useGravity = true;  // world gravity acts on it (dynamic bodies only)
    float linearDamping = 0.0f;    // per second, 0 or above: each step scales velocity by 1 / (1 + dt·damping)
    float angularDamping = 0.05f;  // per second, 0 or above, as linearDamping for spin
    float maxAngularSpeed = 0.0f;  // rad/s, 0 or above: above 0, a faster spin is cut to it after each step
    float friction = 0.6f;         // 0 or above; a contact uses the product of both bodies' values
    float restitution = 0.0f;      // bounciness, 0 (none) to 1
    uint64_t owner = 0;            // the scene object the body belongs to (reported by hits and contacts)
    std::vector<ColliderDef> colliders;  // solid and trigger colliders; none is allowed

    // Empty when the definition can be built; otherwise what is wrong, naming the collider by index.
    std::string problem() const;
};

}  // namespace hunt
