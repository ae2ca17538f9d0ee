/*
 * Ties two content names to their component classes, so that scenes can create them by name.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace hunt {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<Animation>("Animation");
    registry.add<Animator>("Animator");
}

}  // namespace hunt
