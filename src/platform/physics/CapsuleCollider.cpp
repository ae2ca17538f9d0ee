/*
 * Gives the reflection system the capsule's own fields together with those inherited from its
 * bases, and turns radius and height into a scaled shape for the physics world.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Reflect.h"

namespace hunt {

void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
    // The casts turn pointers to inherited members, whose type names the base class, into pointers
    // to members of CapsuleCollider.
    r.field("center", static_cast<vec3 CapsuleCollider::*>(&CapsuleCollider::center))
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("isTrigger", static_cast<bool CapsuleCollider::*>(&CapsuleCollider::isTrigger))
        .field("surface", static_cast<std::string CapsuleCollider::*>(&CapsuleCollider::surface))
        .field("enabled", static_cast<bool CapsuleCollider::*>(&CapsuleCollider::enabled));
}

ColliderDef CapsuleCollider::shape(vec3 scale) const {
    // Radius 0.5 and height 2 at scale (2, 3, 1) give radius 1 and height 6.
    return ColliderDef::capsule(radius * std::max(scale.x, scale.z), height * scale.y);
}

}  // namespace hunt
