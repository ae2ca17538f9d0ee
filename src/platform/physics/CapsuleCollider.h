#pragma once
#include "platform/physics/Collider.h"

namespace hunt {

template <class T>
class Reflect;

// A capsule collider along the object's own Y axis: height is tip to tip and grows with the Y
// scale, the radius with the larger of the X and Z scales. Below 2·radius it is a sphere.
class CapsuleCollider : public Collider {
public:
    static void reflect(Reflect<CapsuleCollider>& r);

    float radius = 0.5f;  // units, above 0
    float height = 2.0f;  // units, 0 or above

    ColliderDef shape(vec3 scale) const override;
    vec3 dimensions() const override { return vec3(radius, height, 0); }
};

}  // namespace hunt
