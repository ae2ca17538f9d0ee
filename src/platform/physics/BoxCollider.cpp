/*
 * Lists the box's fields for reflection and turns its size into a collider definition.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflect.h"

namespace hunt {

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    // The casts turn pointers to inherited members into pointers to BoxCollider members.
    r.field("center", static_cast<vec3 BoxCollider::*>(&BoxCollider::center))
        .field("size", &BoxCollider::size)
        .field("isTrigger", static_cast<bool BoxCollider::*>(&BoxCollider::isTrigger))
        .field("surface", static_cast<std::string BoxCollider::*>(&BoxCollider::surface))
        .field("enabled", static_cast<bool BoxCollider::*>(&BoxCollider::enabled));
}

// Halved per axis: size 2 at scale 3 gives 3.
ColliderDef BoxCollider::shape(vec3 scale) const { return ColliderDef::box(0.5f * size * scale); }

}  // namespace hunt
