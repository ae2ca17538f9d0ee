/*
 * Enters the four navigation component types in the type registry, each under a content name
 * spelled the same as its class.
 */
#include "platform/nav/NavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavFocus.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"

namespace hunt {

void registerNavTypes(TypeRegistry& registry) {
    registry.add<NavMeshAgent>("NavMeshAgent");
    registry.add<NavSurface>("NavSurface");
    registry.add<NavObstacle>("NavObstacle");
    registry.add<NavFocus>("NavFocus");
}

}  // namespace hunt
