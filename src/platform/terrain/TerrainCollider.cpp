/*
 * Gives physics the triangles of the Terrain on the same object, looked up anew at each call, or a
 * small box when there is none.
 */
#include "platform/terrain/TerrainCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/terrain/Terrain.h"

namespace hunt {

void TerrainCollider::reflect(Reflect<TerrainCollider>& r) {
    r.field("enabled", static_cast<bool TerrainCollider::*>(&TerrainCollider::enabled))
        .field("surface", static_cast<std::string TerrainCollider::*>(&TerrainCollider::surface));
}

ColliderDef TerrainCollider::shape(vec3) const {
    const Terrain* terrain = gameObject() ? gameObject()->getComponent<Terrain>() : nullptr;
    if (!terrain) return ColliderDef::box(vec3(0.5f));
    return ColliderDef::triangles(terrain->solidTriangles());
}

// The terrain's version is the third value, so replacing its heightfield changes the result even
// when solidSize stays the same.
vec3 TerrainCollider::dimensions() const {
    const Terrain* terrain = gameObject() ? gameObject()->getComponent<Terrain>() : nullptr;
    if (!terrain) return vec3(0);
    return {terrain->solidSize.x, terrain->solidSize.y, static_cast<float>(terrain->version())};
}

}  // namespace hunt
