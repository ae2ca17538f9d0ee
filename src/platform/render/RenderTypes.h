#pragma once

namespace hunt {

class TypeRegistry;

// Registers the drawing components (MeshRenderer, Camera, SceneLook).
void registerRenderTypes(TypeRegistry& registry);

}  // namespace hunt
