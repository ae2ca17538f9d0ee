#pragma once

namespace hunt {

class TypeRegistry;

// Registers the terrain component types: Terrain and TerrainCollider, TerrainScatter with its
// ScatterRule components and ScatterCollider.
void registerTerrainTypes(TypeRegistry& registry);

}  // namespace hunt
