/*
 * Registers the sphere's fields for reflection and builds its collider definition, scaled to the
 * object.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/Reflect.h"

namespace hunt {

// The casts turn pointers to inherited members into SphereCollider members, the class this Reflect
// works on.
void SphereCollider::reflect(Reflect<SphereCollider>& r) {
    r.field("center", static_cast<vec3 SphereCollider::*>(&SphereCollider::center))
        .field("radius", &SphereCollider::radius)
        .field("isTrigger", static_cast<bool SphereCollider::*>(&SphereCollider::isTrigger))
        .field("surface", static_cast<std::string SphereCollider::*>(&SphereCollider::surface))
        .field("enabled", static_cast<bool SphereCollider::*>(&SphereCollider::enabled));
}

// Radius 0.5 under scale (1, 2, 3) gives 1.5.
ColliderDef SphereCollider::shape(vec3 scale) const {
    return ColliderDef::sphere(radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace hunt
