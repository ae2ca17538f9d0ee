#pragma once
// Internal to the nav service: included only by src/platform/nav sources (and the fuzz targets).
#include <cstddef>
#include <string>

#include <DetourNavMesh.h>

namespace hunt {

// Checks a navmesh tile blob from outside (a cache file) before Detour sees it. Detour trusts every
// count and index in a tile: it lays the sections out from the header's counts and follows polygon,
// neighbour, detail, tree and connection indices without a bound. This checks the counts against the
// blob's size exactly as Detour lays the sections out, and every index against the section it points
// into, so a tile that passes cannot make Detour read or write outside it.
class NavTileCheck {
public:
    // "" when the tile may be handed to a mesh made with params; otherwise what is wrong with it.
    // data must be aligned as malloc aligns (it is read in place, as Detour reads it).
    static std::string problem(const unsigned char* data, std::size_t size, const dtNavMeshParams& params);
    // Why params cannot make a navmesh ("" when they can): sizes Detour refuses or that would take
    // more memory than any bake makes.
    static std::string paramsProblem(const dtNavMeshParams& params);
};

}  // namespace hunt
