#pragma once
// Internal to the nav service: included only by src/platform/nav sources.
#include <cstdint>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

namespace hunt {

// Baked or loaded navmesh tiles waiting to be handed to a dtNavMesh; frees what it still owns.
class NavTileSet {
public:
    NavTileSet() = default;
    ~NavTileSet();
    NavTileSet(const NavTileSet&) = delete;
    NavTileSet& operator=(const NavTileSet&) = delete;

    // Takes a tile blob allocated with dtAlloc.
    void add(unsigned char* data, int size);
    std::size_t size() const { return tiles_.size(); }
    // Frees every tile still held.
    void clear();

    // Makes the navmesh and hands every tile to it; nullptr (with *error) if Detour refuses one.
    dtNavMesh* createMesh(std::string* error);

    dtNavMeshParams params{};    // origin, tile size and id bit budget of the mesh
    std::uint64_t hash = 0;      // content hash of the inputs the tiles were baked from

private:
    struct Tile {
        unsigned char* data;
        int size;
    };
    std::vector<Tile> tiles_;
};

}  // namespace hunt
