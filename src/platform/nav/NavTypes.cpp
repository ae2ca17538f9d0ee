#include "platform/nav/NavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"

namespace hunt {

void registerNavTypes(TypeRegistry& registry) { registry.add<NavMeshAgent>("NavMeshAgent"); }

}  // namespace hunt
