// Feeds bytes to the navmesh cache reader, then runs Detour on whatever it accepts: a cache the
// reader lets through must never make Detour read or write outside its tiles.
//
// The input's own content hash is the one expected and its checksum is recomputed, so the fuzzer
// reaches the tile checks instead of stopping at the hash and checksum.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/internal/NavMeshCache.h"
#include "platform/nav/internal/NavTileSet.h"

namespace {

constexpr std::size_t kHashAt = 8 + 4;  // after the magic and the format version

// Points, paths and heights across every tile's bounds.
void exercise(const dtNavMesh& mesh) {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(&mesh, 512))) {
        dtFreeNavMeshQuery(query);
        return;
    }
    dtQueryFilter filter;
    const float extents[3] = {4, 8, 4};
    std::vector<dtPolyRef> found;
    std::vector<float> points;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        const float* lo = tile->header->bmin;
        const float* hi = tile->header->bmax;
        for (float f : {0.1f, 0.5f, 0.9f}) {
            const float p[3] = {lo[0] + (hi[0] - lo[0]) * f, (lo[1] + hi[1]) * 0.5f, lo[2] + (hi[2] - lo[2]) * f};
            dtPolyRef ref = 0;
            float nearest[3];
            if (dtStatusFailed(query->findNearestPoly(p, extents, &filter, &ref, nearest)) || !ref) continue;
            float height = 0;
            query->getPolyHeight(ref, nearest, &height);
            found.push_back(ref);
            points.insert(points.end(), nearest, nearest + 3);
        }
    }
    dtPolyRef path[64];
    for (std::size_t i = 1; i < found.size(); ++i) {
        int count = 0;
        query->findPath(found[i - 1], found[i], &points[3 * (i - 1)], &points[3 * i], &filter, path, &count, 64);
        float t = 0, normal[3];
        query->raycast(found[i - 1], &points[3 * (i - 1)], &points[3 * i], &filter, &t, normal, path, &count, 64);
        float straight[3 * 16];
        int straightCount = 0;
        if (count > 0)
            query->findStraightPath(&points[3 * (i - 1)], &points[3 * i], path, count, straight, nullptr, nullptr,
                                    &straightCount, 16);
    }
    dtFreeNavMeshQuery(query);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHashAt + 8 + 8) return 0;
    std::vector<unsigned char> bytes(data, data + size);
    std::uint64_t hash;
    std::memcpy(&hash, bytes.data() + kHashAt, sizeof hash);
    const std::uint64_t sum = hunt::NavMeshCache::checksum(bytes.data(), size - 8);
    std::memcpy(bytes.data() + size - 8, &sum, sizeof sum);

    hunt::NavTileSet tiles;
    std::string error;
    if (!hunt::NavMeshCache::read(bytes.data(), bytes.size(), hash, tiles, &error)) return 0;
    dtNavMesh* mesh = tiles.createMesh(&error);
    if (!mesh) return 0;
    exercise(*mesh);
    dtFreeNavMesh(mesh);
    return 0;
}
