/*
 * Loads a heightmap at most once for each key and answers repeat requests from a map, whether the
 * load worked or failed.
 */
#include "platform/terrain/TerrainSystem.h"

#include <sstream>

#include "platform/core/Engine.h"

namespace hunt {

TerrainSystem::TerrainSystem(std::string contentDir) : contentDir_(std::move(contentDir)) {}

TerrainSystem* TerrainSystem::of(Engine& engine) { return engine.system<TerrainSystem>(); }

std::shared_ptr<const Heightfield> TerrainSystem::heightfield(const std::string& name, float sizeX, float sizeZ,
                                                              float minHeight, float maxHeight, std::string& error) {
    // Size and height range belong to the key, so one file asked for at 100 by 100 and at 200 by
    // 200 gets two entries.
    std::ostringstream key;
    key << name << '|' << sizeX << '|' << sizeZ << '|' << minHeight << '|' << maxHeight;
    auto it = cache_.find(key.str());
    if (it == cache_.end()) {
        Entry e;
        Heightfield field;
        const std::string path = contentDir_.empty() ? name : contentDir_ + "/" + name;
        if (Heightfield::load(path, sizeX, sizeZ, minHeight, maxHeight, field, e.error))
            e.field = std::make_shared<const Heightfield>(std::move(field));
        it = cache_.emplace(key.str(), std::move(e)).first;
    }
    // Written on every call, so whatever the caller's string held before is replaced.
    error = it->second.error;
    return it->second.field;
}

}  // namespace hunt
