/*
 * Checks a body definition before it is built and reports the first problem found, as text. The
 * body's own numbers come first, then each collider in order, so one message comes back even when
 * several values are wrong. Rules that need both body and collider, such as those for triangle
 * meshes, are checked here because a collider cannot see the body's mass.
 */
#include "platform/physics/BodyDef.h"

#include <cmath>
#include <sstream>

namespace hunt {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool usableRotation(glm::quat q) {
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return false;
    // This is the squared length, so a quaternion of length 1e-6 or less is refused: it is too
    // short to normalise reliably.
    return glm::dot(q, q) > 1e-12f;
}

bool nonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

std::string number(float v) {
    // Stream formatting keeps messages short: 2.5 prints as 2.5, where std::to_string gives
    // 2.500000.
    std::ostringstream out;
    out << v;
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
    if (!nonNegative(maxAngularSpeed)) {
        out << "maxAngularSpeed must be 0 or above, got " << maxAngularSpeed;
        return out.str();
    }
    if (!nonNegative(friction)) { out << "friction must be 0 or above, got " << friction; return out.str(); }
    // Negating the range test also catches NaN, for which both comparisons are false.
    if (!(restitution >= 0.0f && restitution <= 1.0f)) {
        out << "restitution must be from 0 to 1, got " << restitution;
        return out.str();
    }
    int meshes = 0;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const ColliderDef& c = colliders[i];
        std::string p = c.problem();
        if (p.empty() && c.shape == ColliderShape::Mesh) {
            // Mass alone decides, so a kinematic body with a mesh must also have mass 0.
            if (mass > 0.0f) p = "a triangle mesh needs a body of mass 0 (static or kinematic), got " + number(mass);
            else if (++meshes > 1) p = "a body takes at most one triangle mesh";
        }
        if (!p.empty()) {
            out << "collider " << i << " (" << colliderShapeName(c.shape) << "): " << p;
            return out.str();
        }
    }
    return {};
}

}  // namespace hunt
