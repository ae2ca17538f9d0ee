/*
 * Owns tile blobs until createMesh passes them to a Detour mesh. Whether createMesh succeeds or a
 * tile is refused, the set ends up empty, so its tiles serve one attempt; if the mesh itself
 * cannot be initialised, they stay.
 */
#include "platform/nav/internal/NavTileSet.h"

#include <DetourAlloc.h>

namespace hunt {

NavTileSet::~NavTileSet() { clear(); }

void NavTileSet::clear() {
    for (Tile& t : tiles_) dtFree(t.data);
    tiles_.clear();
}

void NavTileSet::add(unsigned char* data, int size) { tiles_.push_back({data, size}); }

dtNavMesh* NavTileSet::createMesh(std::string* error) {
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        if (error) *error = "navmesh: cannot initialise a mesh of " + std::to_string(params.maxTiles) + " tiles";
        return nullptr;
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        Tile& t = tiles_[i];
        dtStatus status = mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr);
        if (dtStatusFailed(status)) {
            // The mesh already owns the tiles before i and frees them itself. With 3 tiles and
            // tile 1 refused, only 1 and 2 are freed here.
            for (std::size_t j = i; j < tiles_.size(); ++j) dtFree(tiles_[j].data);
            tiles_.clear();
            dtFreeNavMesh(mesh);
            if (error) *error = "navmesh: tile " + std::to_string(i) + " was refused (damaged or out of range)";
            return nullptr;
        }
        t.data = nullptr;
    }
    tiles_.clear();
    return mesh;
}

}  // namespace hunt
