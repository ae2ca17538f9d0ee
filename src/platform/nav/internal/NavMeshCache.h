#pragma once
// Internal to the nav service: included only by src/platform/nav sources (and the fuzz targets).
#include <cstddef>
#include <cstdint>
#include <string>

#include <DetourNavMesh.h>

#include "platform/nav/internal/NavTileSet.h"

namespace hunt {

// The navmesh cache file: a header (magic, format version, content hash, mesh parameters, tile count),
// then each tile's size and bytes, then a checksum over everything before it.
//
// A cache is never trusted: it is read only from a regular file of at most kMaxFileBytes (a folder,
// FIFO, device or link is refused without waiting on it), and every tile is checked against Detour's
// layout (NavTileCheck) before Detour sees it. It is written to a temporary file that is created anew
// (never through a link or over an existing file) and renamed over the old one.
class NavMeshCache {
public:
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Writes every tile of mesh; false with *error naming the file when it cannot be written.
    static bool save(const dtNavMesh& mesh, std::uint64_t hash, const std::string& path, std::string* error);
    // Reads a cache file into out; false with *error (naming the file and what is wrong) when it is
    // missing, not a regular file, too large, damaged, of another format version, baked from inputs
    // whose hash is not expectedHash, or holds a tile that does not fit its own bytes.
    static bool load(const std::string& path, std::uint64_t expectedHash, NavTileSet& out, std::string* error);
    // The checks of load on a cache already in memory; *error says what is wrong, without a file name.
    static bool read(const unsigned char* data, std::size_t size, std::uint64_t expectedHash, NavTileSet& out,
                     std::string* error);
    // The checksum a cache of these bytes ends with.
    static std::uint64_t checksum(const unsigned char* data, std::size_t size);
    // The name save writes to before renaming it over path.
    static std::string temporaryPath(const std::string& path);
};

}  // namespace hunt
