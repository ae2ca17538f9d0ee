#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/render/LodMesh.h"

namespace hunt {

class Random;

// The low-poly plants and rocks a ScatterRule names, built in code: each copy from its own draw
// of the random stream (how many arms a cactus has, where a tree's branches go, how a rock is
// chipped), so that no two copies are the same shape. Built standing on the origin, +Y up, about
// their real size in units at size 1.
class ScatterShapes {
public:
    // The mesh of that prototype, appended with smooth normals in the main and second colours
    // (what each colours depends on the shape: leaves and trunk, stone and snow). Coarse: the
    // same copy (from the same stream) as seen from far away, with a fraction of the triangles.
    // False, and nothing appended, for an unknown name.
    static bool build(const std::string& prototype, Random& rng, Color main, Color second, bool coarse,
                      std::vector<LodMesh::Vertex>& vertices, std::vector<std::uint32_t>& indices);
    // Whether build knows that name.
    static bool known(const std::string& prototype);
    // The names build knows, comma-separated (for messages).
    static std::string names();
};

}  // namespace hunt
