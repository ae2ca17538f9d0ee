#include "platform/terrain/TerrainTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainCollider.h"

namespace hunt {

void registerTerrainTypes(TypeRegistry& registry) {
    registry.add<Terrain>("Terrain");
    registry.add<TerrainCollider>("TerrainCollider");
}

}  // namespace hunt
