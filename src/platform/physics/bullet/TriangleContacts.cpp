/*
 * Rewrites contact points between a triangle and a convex shape so they push along the triangle's
 * front normal. Bullet calls the hook through one global pointer as it adds a point, and only
 * where an object carries the custom-callback flag, so setup sets both. The hook then recomputes
 * normal, positions and depth from the shapes' transforms.
 */
#include "platform/physics/bullet/TriangleContacts.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

namespace hunt::bullet {

namespace {

bool isTriangle(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
}

// Bullet's contact-added hook: a is the point's side A, b its side B.
bool frontSided(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b, int,
                int) {
    const bool triangleIsA = isTriangle(a);
    const btCollisionObjectWrapper* triangle = triangleIsA ? a : b;
    const btCollisionObjectWrapper* other = triangleIsA ? b : a;
    // With no triangle on either side, `triangle` is b and fails the first test, leaving Bullet's
    // point untouched.
    if (!isTriangle(triangle) || isTriangle(other) || !other->getCollisionShape()->isConvex()) return false;

    const auto& t = *static_cast<const btTriangleShape*>(triangle->getCollisionShape());
    const btTransform& place = triangle->getWorldTransform();
    btVector3 front = place.getBasis() * (t.m_vertices1[1] - t.m_vertices1[0]).cross(t.m_vertices1[2] - t.m_vertices1[0]);
    // A triangle without area has no normal, and normalizing would divide by zero.
    if (front.length2() < SIMD_EPSILON) return false;
    front.normalize();

    const auto& convex = *static_cast<const btConvexShape*>(other->getCollisionShape());
    const btTransform& at = other->getWorldTransform();
    // The transposed rotation is its inverse, taking the direction into the convex shape's own
    // space.
    const btVector3 deepest = at * convex.localGetSupportingVertex(at.getBasis().transpose() * -front);
    // Negative when sunk in: a sphere of radius 1 centred 0.4 above the plane gives -0.6.
    const btScalar distance = (deepest - place * t.m_vertices1[0]).dot(front);
    const btVector3 onPlane = deepest - front * distance;

    // The normal on B points from B towards A; distance = (A - B) · normal either way.
    cp.m_normalWorldOnB = triangleIsA ? -front : front;
    cp.m_positionWorldOnA = triangleIsA ? onPlane : deepest;
    cp.m_positionWorldOnB = triangleIsA ? deepest : onPlane;
    cp.m_distance1 = distance;
    // Local points are relative to the whole body, not the child shape, because Bullet refreshes
    // kept points from body transforms.
    cp.m_localPointA = a->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
    cp.m_localPointB = b->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
    return true;
}

}  // namespace

void useFrontSidedTriangles(btCollisionObject& meshBody) {
    gContactAddedCallback = frontSided;
    meshBody.setCollisionFlags(meshBody.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

}  // namespace hunt::bullet
