/*
 * Builds the collision shape from the solid triangles of the TerrainScatter on the same object,
 * looking the scatter up again at each call.
 */
#include "platform/terrain/ScatterCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/terrain/TerrainScatter.h"

namespace hunt {

// Both members are inherited, so the casts turn them into pointers to members of ScatterCollider
// itself.
void ScatterCollider::reflect(Reflect<ScatterCollider>& r) {
    r.field("enabled", static_cast<bool ScatterCollider::*>(&ScatterCollider::enabled))
        .field("surface", static_cast<std::string ScatterCollider::*>(&ScatterCollider::surface));
}

ColliderDef ScatterCollider::shape(vec3) const {
    const TerrainScatter* scatter = gameObject() ? gameObject()->getComponent<TerrainScatter>() : nullptr;
    std::shared_ptr<const TriangleMesh> solid = scatter ? scatter->solidTriangles() : nullptr;
    // A missing scatter and an empty mesh end alike: a tiny box 1000 units down stands in for the
    // triangles.
    if (!solid || solid->indices.empty()) {
        ColliderDef out = ColliderDef::box(vec3(0.05f));
        out.offset = vec3(0, -1000, 0);
        return out;
    }
    return ColliderDef::triangles(std::move(solid));
}

// The x component carries the number of copies, not a length.
vec3 ScatterCollider::dimensions() const {
    const TerrainScatter* scatter = gameObject() ? gameObject()->getComponent<TerrainScatter>() : nullptr;
    return {scatter ? static_cast<float>(scatter->copies().size()) : 0.0f, 0, 0};
}

}  // namespace hunt
