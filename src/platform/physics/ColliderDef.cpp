/*
 * Builds collider definitions and checks whether they can be used. The factories fill in only what
 * their shape needs and validate nothing, so a bad size is found only when problem() is called.
 * That check looks at the shape first and the placement second, and reports the first fault it
 * meets as text for a log message.
 */
#include "platform/physics/ColliderDef.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace hunt {

const char* colliderShapeName(ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Box: return "box";
        case ColliderShape::Sphere: return "sphere";
        case ColliderShape::Capsule: return "capsule";
        case ColliderShape::Mesh: return "mesh";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "unknown shape";
}

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool usableRotation(glm::quat q) {
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return false;
    // The squared length must be clear of zero for the quaternion to be normalised; unit length
    // itself is not required.
    return glm::dot(q, q) > 1e-12f;
}

// NaN would fail the comparison anyway; isfinite is what turns infinity away.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

std::string ColliderDef::problem() const {
    std::ostringstream out;
    switch (shape) {
        case ColliderShape::Box:
            if (!positive(halfExtents.x) || !positive(halfExtents.y) || !positive(halfExtents.z))
                out << "half extents must each be above 0, got (" << halfExtents.x << ", " << halfExtents.y << ", "
                    << halfExtents.z << ")";
            break;
        case ColliderShape::Sphere:
            if (!positive(radius)) out << "radius must be above 0, got " << radius;
            break;
        case ColliderShape::Capsule:
            // A height below twice the radius is accepted: radius 0.5 with height 0.3 passes.
            if (!positive(radius)) out << "radius must be above 0, got " << radius;
            else if (!(std::isfinite(height) && height >= 0.0f)) out << "height must be 0 or above, got " << height;
            break;
        case ColliderShape::Mesh: {
            // This has to come first, because the checks after it read through the pointer.
            if (!mesh) {
                out << "has no triangles";
                break;
            }
            if (trigger) {
                out << "a triangle mesh cannot be a trigger";
                break;
            }
            // An empty list is refused by its own test, since 0 % 3 is 0 and would pass the second
            // one.
            if (mesh->indices.empty() || mesh->indices.size() % 3 != 0) {
                out << "needs three indices per triangle, got " << mesh->indices.size();
                break;
            }
            // With 4 vertices the highest valid index is 3. The loop returns directly, because a
            // break would leave only the loop and not the switch.
            for (std::size_t i = 0; i < mesh->indices.size(); ++i)
                if (mesh->indices[i] >= mesh->vertices.size()) {
                    out << "index " << i << " is " << mesh->indices[i] << ", past the last of "
                        << mesh->vertices.size() << " vertices";
                    return out.str();
                }
            for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
                if (!finite(mesh->vertices[i])) {
                    out << "vertex " << i << " is not a finite point";
                    return out.str();
                }
            break;
        }
    }
    // A write position of 0 means nothing has been reported yet, so the placement is judged only
    // once the shape has passed and two messages never run together.
    if (out.tellp() == 0 && !finite(offset)) out << "offset is not a finite point";
    if (out.tellp() == 0 && !usableRotation(rotation)) out << "rotation is not a usable quaternion";
    return out.str();
}

ColliderDef ColliderDef::box(glm::vec3 halfExtents, uint64_t colliderId) {
    // Fields a box does not use keep their defaults here, as in the other factories, so a field by
    // field comparison of two boxes is not upset by stray values.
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
    // Moving hands over the caller's share of the mesh; the triangles themselves are not copied.
    c.mesh = std::move(mesh);
    c.colliderId = colliderId;
    return c;
}

}  // namespace hunt
