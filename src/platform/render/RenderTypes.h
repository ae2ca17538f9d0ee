#pragma once

namespace hunt {

class TypeRegistry;

// Registers the drawing components (MeshRenderer, Camera, SceneLook, ContactShadow, SpotLight).
void registerRenderTypes(TypeRegistry& registry);

}  // namespace hunt
