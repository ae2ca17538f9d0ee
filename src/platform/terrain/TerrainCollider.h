#pragma once
#include "platform/physics/Collider.h"

namespace hunt {

template <class T>
class Reflect;

// The collider of the Terrain on the same object: its triangles over the terrain's solidSize,
// static (the object carries no Rigidbody). Without a Terrain it is a small box.
class TerrainCollider : public Collider {
public:
    static void reflect(Reflect<TerrainCollider>& r);

    ColliderDef shape(vec3 scale) const override;
    vec3 dimensions() const override;
};

}  // namespace hunt
