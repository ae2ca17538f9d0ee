#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace hunt {

// The vertices and triangles of one primitive shape of unit size, centred on the origin:
//   box       1 x 1 x 1, flat faces
//   sphere    diameter 1
//   cylinder  diameter 1, height 1 along Y, capped
//   cone      base diameter 1 at y = -0.5, apex at y = +0.5, capped
//   capsule   diameter 0.5, height 1 along Y (hemispherical ends)
//   plane     1 x 1 in XZ, facing +Y
// Triangles wind counter-clockwise seen from outside in the engine's axes (+X right, +Y up, +Z forward).
struct PrimitiveMesh {
    // One vertex: position then outward unit normal.
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle

    // The shape of that name; an empty mesh for a name that is not one of the six.
    static PrimitiveMesh build(std::string_view kind);
    // The six names, in a fixed order (the renderer keeps one buffer per entry).
    static const std::vector<std::string_view>& kinds();
};

}  // namespace hunt
