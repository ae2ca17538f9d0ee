#pragma once

namespace hunt {

class TypeRegistry;

// Registers the drawing components (MeshRenderer).
void registerRenderTypes(TypeRegistry& registry);

}  // namespace hunt
