#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/terrain/Heightfield.h"

namespace hunt {

class Engine;

// Finds terrains' heightmaps in the content folder and keeps each one read, so that scenes which
// share a heightmap (the menu's tour and the hunt) read it from disk once per run.
class TerrainSystem : public EngineSystem {
public:
    // contentDir: the folder heightmap names are relative to ("" names files as given).
    explicit TerrainSystem(std::string contentDir);

    static TerrainSystem* of(Engine& engine);

    // The heightfield of that file at that size and height range; null with the reason in error
    // when it cannot be read (the reason is kept, so asking again does not read the file again).
    std::shared_ptr<const Heightfield> heightfield(const std::string& name, float sizeX, float sizeZ, float minHeight,
                                                   float maxHeight, std::string& error);

private:
    struct Entry {
        std::shared_ptr<const Heightfield> field;
        std::string error;
    };
    std::string contentDir_;
    std::map<std::string, Entry> cache_;
};

}  // namespace hunt
