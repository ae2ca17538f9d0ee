#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavBox.h"
#include "platform/nav/NavCylinder.h"

namespace hunt {

// What a navmesh is baked from: walkable ground as a triangle list, and obstacles cut out of it.
// Obstacles never become walkable themselves: agents go around them, and nothing snaps onto their tops.
struct NavGeometry {
    std::vector<glm::vec3> vertices;    // ground vertex positions, world units, Y up
    std::vector<std::uint32_t> indices; // three per triangle into vertices; either winding is accepted
    std::vector<NavBox> boxes;          // box obstacles
    std::vector<NavCylinder> cylinders; // vertical cylinder obstacles

    // Appends a flat or gently raised grid patch of ground: centre, size along X and Z (world units),
    // cells per side (1..1024), and an optional height per vertex: world (x, z) -> offset added to centre.y.
    void addGroundPatch(glm::vec3 centre, float sizeX, float sizeZ, int cells,
                        const std::function<float(float x, float z)>& height = {});
};

}  // namespace hunt
