/*
 * Appends a grid of ground vertices, row by row along X, and two triangles per cell to the lists a
 * navmesh is baked from.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>

namespace hunt {

void NavGeometry::addGroundPatch(glm::vec3 centre, float sizeX, float sizeZ, int cells,
                                 const std::function<float(float x, float z)>& height) {
    cells = std::clamp(cells, 1, 1024);
    // Taken before any vertex is added, so the new indices skip the patches already in the list.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const int n = cells + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = centre.x - sizeX * 0.5f + sizeX * static_cast<float>(i) / static_cast<float>(cells);
            const float z = centre.z - sizeZ * 0.5f + sizeZ * static_cast<float>(j) / static_cast<float>(cells);
            vertices.push_back({x, centre.y + (height ? height(x, z) : 0.0f), z});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // With 2 cells a row has 3 vertices, so the first cell of an empty list gives
            // triangles 0 3 1 and 1 3 4.
            const std::uint32_t a = base + static_cast<std::uint32_t>(j * n + i), b = a + 1;
            const std::uint32_t c = a + static_cast<std::uint32_t>(n), d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

}  // namespace hunt
