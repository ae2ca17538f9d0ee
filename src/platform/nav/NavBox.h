#pragma once
#include <glm/vec3.hpp>

namespace hunt {

// A box-shaped obstacle (rock, hut, ridge section); its footprint is cut out of the walkable ground.
struct NavBox {
    glm::vec3 center{0.0f};       // centre of the box volume, world units
    glm::vec3 halfExtents{0.5f};  // half sizes along the box's own axes, world units, each > 0
    float yawDegrees = 0.0f;      // rotation about +Y (right-handed, +Z turns towards +X), degrees
};

}  // namespace hunt
