#pragma once
#include "platform/physics/Collider.h"

namespace hunt {

template <class T>
class Reflect;

// A box collider: size is the full edge lengths on the object's own axes (units).
class BoxCollider : public Collider {
public:
    static void reflect(Reflect<BoxCollider>& r);

    vec3 size = vec3(1);  // each above 0

    ColliderDef shape(vec3 scale) const override;
    vec3 dimensions() const override { return size; }
};

}  // namespace hunt
