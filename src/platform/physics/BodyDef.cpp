#include "platform/physics/BodyDef.h"

#include <cmath>
#include <sstream>

namespace hunt {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool usableRotation(glm::quat q) {
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return false;
    return glm::dot(q, q) > 1e-12f;
}

bool positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool nonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

std::string colliderProblem(const ColliderDef& c, float mass) {
    std::ostringstream out;
    switch (c.shape) {
        case ColliderShape::Box:
            if (!positive(c.halfExtents.x) || !positive(c.halfExtents.y) || !positive(c.halfExtents.z))
                out << "half extents must each be above 0, got (" << c.halfExtents.x << ", " << c.halfExtents.y
                    << ", " << c.halfExtents.z << ")";
            break;
        case ColliderShape::Sphere:
            if (!positive(c.radius)) out << "radius must be above 0, got " << c.radius;
            break;
        case ColliderShape::Capsule:
            if (!positive(c.radius)) out << "radius must be above 0, got " << c.radius;
            else if (!nonNegative(c.height)) out << "height must be 0 or above, got " << c.height;
            break;
        case ColliderShape::Mesh: {
            if (!c.mesh) { out << "has no triangles"; break; }
            const TriangleMesh& m = *c.mesh;
            if (c.trigger) { out << "a triangle mesh cannot be a trigger"; break; }
            if (mass > 0.0f) { out << "a triangle mesh needs a body of mass 0 (static or kinematic), got " << mass; break; }
            if (m.indices.empty() || m.indices.size() % 3 != 0) {
                out << "needs three indices per triangle, got " << m.indices.size();
                break;
            }
            for (std::size_t i = 0; i < m.indices.size(); ++i)
                if (m.indices[i] >= m.vertices.size()) {
                    out << "index " << i << " is " << m.indices[i] << ", past the last of " << m.vertices.size()
                        << " vertices";
                    return out.str();
                }
            for (std::size_t i = 0; i < m.vertices.size(); ++i)
                if (!finite(m.vertices[i])) {
                    out << "vertex " << i << " is not a finite point";
                    return out.str();
                }
            break;
        }
    }
    if (out.tellp() == 0 && !finite(c.offset)) out << "offset is not a finite point";
    if (out.tellp() == 0 && !usableRotation(c.rotation)) out << "rotation is not a usable quaternion";
    return out.str();
}

}  // namespace

std::string BodyDef::problem() const {
    std::ostringstream out;
    if (!finite(position)) return "position is not a finite point";
    if (!usableRotation(rotation)) return "rotation is not a usable quaternion";
    if (!nonNegative(mass)) { out << "mass must be 0 (static) or above, got " << mass; return out.str(); }
    if (!nonNegative(linearDamping)) { out << "linearDamping must be 0 or above, got " << linearDamping; return out.str(); }
    if (!nonNegative(angularDamping)) { out << "angularDamping must be 0 or above, got " << angularDamping; return out.str(); }
    if (!nonNegative(friction)) { out << "friction must be 0 or above, got " << friction; return out.str(); }
    if (!(restitution >= 0.0f && restitution <= 1.0f)) {
        out << "restitution must be from 0 to 1, got " << restitution;
        return out.str();
    }
    int meshes = 0;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const ColliderDef& c = colliders[i];
        std::string p = colliderProblem(c, mass);
        if (p.empty() && c.shape == ColliderShape::Mesh && ++meshes > 1) p = "a body takes at most one triangle mesh";
        if (!p.empty()) {
            out << "collider " << i << " (" << colliderShapeName(c.shape) << "): " << p;
            return out.str();
        }
    }
    return {};
}

}  // namespace hunt
