#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace hunt {

// Triangles for a mesh collider (terrain, static scenery), in the collider's own frame.
// Shared read-only between the definition and the world, which keeps it alive while used.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;  // metres
    std::vector<uint32_t> indices;    // three per triangle, each below vertices.size()
};

}  // namespace hunt
