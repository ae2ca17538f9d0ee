#pragma once

namespace hunt {

class TypeRegistry;

// Registers the terrain component types: Terrain and TerrainCollider.
void registerTerrainTypes(TypeRegistry& registry);

}  // namespace hunt
