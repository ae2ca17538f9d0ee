/*
 * Adds six component classes to the registry the caller passes in, each under a string spelled
 * exactly like its class, so a new drawing component needs both its header and an add line here.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/ScreenBackground.h"
#include "platform/render/SpotLight.h"

namespace hunt {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Camera>("Camera");
    registry.add<SceneLook>("SceneLook");
    registry.add<ContactShadow>("ContactShadow");
    registry.add<SpotLight>("SpotLight");
    registry.add<ScreenBackground>("ScreenBackground");
}

}  // namespace hunt
