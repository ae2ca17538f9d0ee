#include "platform/physics/ColliderDef.h"

#include <utility>

namespace hunt {

const char* colliderShapeName(ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Box: return "box";
        case ColliderShape::Sphere: return "sphere";
        case ColliderShape::Capsule: return "capsule";
        case ColliderShape::Mesh: return "mesh";
    }
    return "unknown shape";
}

ColliderDef ColliderDef::box(glm::vec3 halfExtents, uint64_t colliderId) {
    ColliderDef c;
    c.shape = ColliderShape::Box;
    c.halfExtents = halfExtents;
    c.colliderId = colliderId;
    return c;
}

ColliderDef ColliderDef::sphere(float radius, uint64_t colliderId) {
    ColliderDef c;
    c.shape = ColliderShape::Sphere;
    c.radius = radius;
    c.colliderId = colliderId;
    return c;
}

ColliderDef ColliderDef::capsule(float radius, float height, uint64_t colliderId) {
    ColliderDef c;
    c.shape = ColliderShape::Capsule;
    c.radius = radius;
    c.height = height;
    c.colliderId = colliderId;
    return c;
}

ColliderDef ColliderDef::triangles(std::shared_ptr<const TriangleMesh> mesh, uint64_t colliderId) {
    ColliderDef c;
    c.shape = ColliderShape::Mesh;
    c.mesh = std::move(mesh);
    c.colliderId = colliderId;
    return c;
}

}  // namespace hunt
