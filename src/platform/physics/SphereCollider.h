#pragma once
#include "platform/physics/Collider.h"

namespace hunt {

template <class T>
class Reflect;

// A sphere collider; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    static void reflect(Reflect<SphereCollider>& r);

    float radius = 0.5f;  // units, above 0

    ColliderDef shape(vec3 scale) const override;
    vec3 dimensions() const override { return vec3(radius, 0, 0); }
};

}  // namespace hunt
