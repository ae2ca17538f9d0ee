/*
 * Finds every hit of a segment by letting the broadphase pick candidate objects and then testing
 * their child shapes one by one. Visitor filters by group, solves boxes, spheres and Y-axis
 * capsules by formula, and hands other shapes to Bullet through a RayCollector. Both routes append
 * to one list, with fractions measured along the same from..to segment, so they can be compared.
 * The enter functions assume a start outside the shape, which strikeConvex checks before it calls
 * them.
 */
#include "platform/physics/bullet/RayCaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/bullet/RayCollector.h"

namespace hunt::bullet {

namespace {

// Entry of the segment p + t·d (t in 0..1) into a sphere; the start lies outside it.
bool enterSphere(const btVector3& p, const btVector3& d, const btVector3& centre, float radius, float& t) {
    // Solves |m + t·d|² = radius² with b as half the linear term, so the usual factors 2 and 4
    // drop out. With m = (-3,0,0), d = (10,0,0) and radius 1: a = 100, b = -30, c = 8, disc = 100,
    // and t = (30 - 10) / 100 = 0.2, which is x = -1.
    const btVector3 m = p - centre;
    const float a = d.dot(d), b = m.dot(d), c = m.dot(m) - radius * radius;
    const float disc = b * b - a * c;
    // A zero-length segment has a = 0 and would divide by zero below.
    if (!(a > 0.0f) || disc < 0.0f) return false;
    // The smaller root is the entry; a sphere behind the start gives a negative t and is refused.
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= 1.0f;
}

// Entry into a box of these half extents about the origin (local space); the start lies outside.
bool enterBox(const btVector3& p, const btVector3& d, const btVector3& half, float& t, int& axis) {
    // Clips the segment against the three pairs of faces, keeping the latest entry and the
    // earliest exit. With half 1, p.x = -3 and d.x = 4, the x faces give 0.5 and 1, so it enters
    // at 0.5 on axis 0.
    float enter = 0.0f, leave = 1.0f;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces there is nothing to divide by: the segment lies between them all
        // along or misses the box.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(p[i]) > half[i]) return false;
            continue;
        }
        float near = (-half[i] - p[i]) / d[i], far = (half[i] - p[i]) / d[i];
        if (near > far) std::swap(near, far);
        if (near > enter) enter = near, axis = i;
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    t = enter;
    // No axis means that no face was crossed after the start, so there is no entry to report.
    return axis >= 0;
}

// Entry into a capsule along local Y (segment from -halfHeight to +halfHeight); the start lies
// outside. The capsule is the union of a side cylinder and two end spheres, and a segment that
// starts outside all three enters the union where it first enters one of them.
bool enterCapsule(const btVector3& p, const btVector3& d, float radius, float halfHeight, float& t) {
    float best = std::numeric_limits<float>::infinity(), s = 0.0f;
    // Y is left out, which measures distance from the capsule's axis. A ray along Y has a = 0 and
    // can enter only through an end sphere.
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > 0.0f) {
        const float b = p.x() * d.x() + p.z() * d.z();
        const float c = p.x() * p.x() + p.z() * p.z() - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            s = (-b - std::sqrt(disc)) / a;
            const float y = p.y() + s * d.y();
            // Beyond the straight part the infinite cylinder is not the capsule's surface; the end
            // spheres answer there.
            if (s >= 0.0f && s <= 1.0f && std::abs(y) <= halfHeight) best = s;
        }
    }
    for (float end : {-halfHeight, halfHeight})
        if (enterSphere(p, d, btVector3(0, end, 0), radius, s)) best = std::min(best, s);
    // Also catches infinity, the value best keeps when nothing was struck.
    if (!(best <= 1.0f)) return false;
    t = best;
    return true;
}

float distanceToSegment(const btVector3& p, float halfHeight) {
    const btVector3 nearest(0, std::clamp(p.y(), -halfHeight, halfHeight), 0);
    return (p - nearest).length();
}

// Visits what the broadphase finds along the ray and strikes each child shape.
struct Visitor : btBroadphaseRayCallback {
    // Fills the inputs that Bullet's broadphase tree reads while it walks: inverse direction,
    // signs and length. The direction is normalised, so m_lambda_max is the segment's length in
    // metres.
    Visitor(const btVector3& from, const btVector3& to, int groups) : from(from), to(to), groups(groups) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i)
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        m_lambda_max = direction.dot(to - from);
    }

    // Returning true carries on to the next object, so no hit ends the search early.
    bool process(const btBroadphaseProxy* proxy) override {
        if ((proxy->m_collisionFilterGroup & groups) == 0) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& place = object->getWorldTransform();
        if (!shape->isCompound()) {
            throughBullet(object, shape, place, -1);
            return true;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            // Child transforms are relative to the body, so they are multiplied onto its world
            // transform.
            const btTransform childPlace = place * compound->getChildTransform(i);
            if (!RayCaster::solvable(*child)) {
                throughBullet(object, child, childPlace, i);
                continue;
            }
            RawHit hit;
            if (!RayCaster::strikeConvex(*child, childPlace, from, to, hit.fraction, hit.normal)) continue;
            hit.object = object;
            hit.index = i;
            hits.push_back(hit);
        }
        return true;
    }

    // Bullet's own test of one shape; a convex child it strikes is named by its index.
    void throughBullet(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& place,
                       int child) {
        // A fresh collector per shape holds hits of this child only, so the index can be filled in
        // below.
        RayCollector collector(groups);
        btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
        start.setOrigin(from);
        end.setOrigin(to);
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object), shape, place, collector);
        for (RawHit& h : collector.hits) {
            // Convex hits come without shape info and still have -1 in both fields; mesh hits keep
            // their part and triangle.
            if (h.shapePart < 0 && h.index < 0) h.index = child;
            hits.push_back(h);
        }
    }

    btVector3 from, to;
    int groups;
    std::vector<RawHit> hits;
};

}  // namespace

// enterCapsule works along local Y, so capsules with another axis go to Bullet.
bool RayCaster::solvable(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
            return true;
        case CAPSULE_SHAPE_PROXYTYPE:
            return static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1;
        default:
            return false;
    }
}

bool RayCaster::strikeConvex(const btCollisionShape& shape, const btTransform& place, const btVector3& from,
                             const btVector3& to, float& fraction, btVector3& normal) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float radius = static_cast<const btSphereShape&>(shape).getRadius();
            const btVector3& centre = place.getOrigin();
            // The limit is inclusive: a ray starting exactly on the surface does not strike the
            // shape.
            if ((from - centre).length2() <= radius * radius) return false;
            if (!enterSphere(from, to - from, centre, radius, fraction)) return false;
            normal = (from + (to - from) * fraction - centre).normalized();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // A rigid transform keeps ratios along the segment, so the fraction found in local
            // space holds in the world too.
            const btVector3 p = place.invXform(from), q = place.invXform(to);
            if (std::abs(p.x()) <= half.x() && std::abs(p.y()) <= half.y() && std::abs(p.z()) <= half.z()) return false;
            int axis = 0;
            if (!enterBox(p, q - p, half, fraction, axis)) return false;
            btVector3 local(0, 0, 0);
            // The face entered looks against the travel: moving towards +x enters through the -x
            // face, giving -1.
            local[axis] = (q - p)[axis] > 0.0f ? -1.0f : 1.0f;
            normal = place.getBasis() * local;
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const float radius = capsule.getRadius(), halfHeight = capsule.getHalfHeight();
            const btVector3 p = place.invXform(from), q = place.invXform(to);
            if (distanceToSegment(p, halfHeight) <= radius) return false;
            if (!enterCapsule(p, q - p, radius, halfHeight, fraction)) return false;
            const btVector3 at = p + (q - p) * fraction;
            // Measures from the nearest point of the axis segment: with halfHeight 1, a hit at
            // (0.3, 1.4, 0) gives (0.3, 0.4, 0), while on the side the Y part is zero.
            const btVector3 out = at - btVector3(0, std::clamp(at.y(), -halfHeight, halfHeight), 0);
            normal = place.getBasis() * out.normalized();
            return true;
        }
        default:
            return false;
    }
}

std::vector<RawHit> RayCaster::cast(const btVector3& from, const btVector3& to) const {
    Visitor visitor(from, to, groups_);
    // rayTest is not a const member, hence the cast on the const world.
    const_cast<btCollisionWorld&>(world_).getBroadphase()->rayTest(from, to, visitor);
    // hits is a member of a local, which a plain return would copy.
    return std::move(visitor.hits);
}

}  // namespace hunt::bullet
