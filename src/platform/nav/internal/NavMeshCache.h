#pragma once
// Internal to the nav service: included only by src/platform/nav sources.
#include <cstdint>
#include <string>

#include <DetourNavMesh.h>

#include "platform/nav/internal/NavTileSet.h"

namespace hunt {

// The navmesh cache file: a header (magic, format version, content hash, mesh parameters, tile count),
// then each tile's size and bytes, then a checksum over everything before it.
class NavMeshCache {
public:
    // Writes every tile of mesh; false with *error naming the file when it cannot be written.
    static bool save(const dtNavMesh& mesh, std::uint64_t hash, const std::string& path, std::string* error);
    // Reads a cache into out; false with *error when the file is missing, damaged, of another format
    // version or baked from inputs whose hash is not expectedHash.
    static bool load(const std::string& path, std::uint64_t expectedHash, NavTileSet& out, std::string* error);
};

}  // namespace hunt
