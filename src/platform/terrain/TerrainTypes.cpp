/*
 * Enters the five terrain component classes in the registry, each under a string equal to its
 * class name. Code that looks a type up by that string must change along with it.
 */
#include "platform/terrain/TerrainTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/terrain/ScatterCollider.h"
#include "platform/terrain/ScatterRule.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainCollider.h"
#include "platform/terrain/TerrainScatter.h"

namespace hunt {

void registerTerrainTypes(TypeRegistry& registry) {
    registry.add<Terrain>("Terrain");
    registry.add<TerrainCollider>("TerrainCollider");
    registry.add<TerrainScatter>("TerrainScatter");
    registry.add<ScatterRule>("ScatterRule");
    registry.add<ScatterCollider>("ScatterCollider");
}

}  // namespace hunt
