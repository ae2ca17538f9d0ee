#pragma once
#include <glm/vec3.hpp>

namespace hunt {

// A vertical cylinder obstacle (tree trunk, boulder, dune core); its footprint is cut out of the walkable ground.
struct NavCylinder {
    glm::vec3 base{0.0f};  // centre of the bottom face, world units
    float radius = 0.5f;   // world units, > 0
    float height = 2.0f;   // world units, > 0
};

}  // namespace hunt
