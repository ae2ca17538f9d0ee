/*
 * Ties the type names used in content to the kit's component classes.
 */
#include "platform/kit/KitTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/kit/Burst.h"
#include "platform/kit/FallPose.h"
#include "platform/kit/Health.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/WeaponPose.h"

namespace hunt {

// Content refers to these strings, not to the C++ names, so a class can be renamed as long as its
// string stays the same.
void registerKitTypes(TypeRegistry& registry) {
    registry.add<Projectile>("Projectile");
    registry.add<Health>("Health");
    registry.add<PlayerController>("PlayerController");
    registry.add<PlayerInput>("PlayerInput");
    registry.add<WeaponPose>("WeaponPose");
    registry.add<Burst>("Burst");
    registry.add<FallPose>("FallPose");
}

}  // namespace hunt
