/*
 * Adds the Minimap component to a type registry under its name.
 */
#include "platform/minimap/MinimapTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/minimap/Minimap.h"

namespace hunt {

void registerMinimapTypes(TypeRegistry& registry) { registry.add<Minimap>("Minimap"); }

}  // namespace hunt
