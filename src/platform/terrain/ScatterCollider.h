#pragma once
#include "platform/physics/Collider.h"

namespace hunt {

template <class T>
class Reflect;

// The collider of the TerrainScatter on the same object: an upright prism round each trunk and
// rock of its blocking rules, static. Without a scatter, or when nothing blocks, a small box far
// below the ground.
class ScatterCollider : public Collider {
public:
    static void reflect(Reflect<ScatterCollider>& r);

    ColliderDef shape(vec3 scale) const override;
    vec3 dimensions() const override;
};

}  // namespace hunt
