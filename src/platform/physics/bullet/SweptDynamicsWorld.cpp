#include "platform/physics/bullet/SweptDynamicsWorld.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/bullet/BodyRecord.h"

namespace hunt::bullet {

namespace {

// The first static solid the sphere meets while moving into it (not one it leaves or slides along),
// and which part of it.
class StaticHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    StaticHit(const btCollisionObject& me, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me_(me) {
        m_collisionFilterGroup = kDynamicGroup;
        m_collisionFilterMask = kStaticGroup;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &me_ && other->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
        index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int part = -1, index = 0;

private:
    const btCollisionObject& me_;
};

}  // namespace

void SweptDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Drops the last step's contacts ahead and makes those of convex bodies.
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    if (!getDispatchInfo().m_useContinuous) return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) lookAhead(*m_nonStaticRigidBodies[i], timeStep);
}

void SweptDynamicsWorld::lookAhead(btRigidBody& body, btScalar timeStep) {
    const btCollisionShape* shape = body.getCollisionShape();
    if (!shape || shape->isConvex() || !body.isActive() || body.isStaticOrKinematicObject()) return;
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    if (threshold <= 0) return;
    btTransform next;
    body.predictIntegratedTransform(timeStep, next);
    const btTransform& now = body.getWorldTransform();
    if ((next.getOrigin() - now.getOrigin()).length2() <= threshold) return;

    // The sphere rides at the middle of the shape, which need not be the body's origin. It starts
    // its own radius back along the motion, so that a sphere already touching the surface (the
    // body landed last step) still meets it.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 middle = (lo + hi) * btScalar(0.5);
    const btVector3 start = now * middle;
    const btVector3 motion = next.getOrigin() - now.getOrigin();
    const btScalar radius = body.getCcdSweptSphereRadius();
    const btVector3 back = motion.normalized() * radius;
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    from.setOrigin(start - back);
    to.setOrigin(start + motion);
    StaticHit hit(body, from.getOrigin(), to.getOrigin());
    btSphereShape sphere(radius);
    convexSweepTest(&sphere, from, to, hit);
    if (!hit.hasHit() || hit.m_closestHitFraction >= 1) return;

    // A point on the body at the sphere's centre and one where that centre meets the surface (or
    // the centre itself if it is there already): the solver lets the body close the gap between
    // them along the normal in this step, and no more.
    const btVector3 travel = (to.getOrigin() - from.getOrigin()) * hit.m_closestHitFraction - back;
    const btScalar gap = std::max(btScalar(0), travel.dot(-hit.m_hitNormalWorld));
    const btVector3 onB = gap > 0 ? start + travel : start;
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.m_hitCollisionObject);
    m_predictiveManifolds.push_back(manifold);
    btManifoldPoint point(middle, hit.m_hitCollisionObject->getWorldTransform().invXform(onB), hit.m_hitNormalWorld, gap);
    point.m_partId0 = -1;
    point.m_index0 = 0;  // the body's first solid collider
    point.m_partId1 = hit.part;
    point.m_index1 = hit.index;
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.m_hitCollisionObject);
    added.m_positionWorldOnA = start;
    added.m_positionWorldOnB = onB;
}

}  // namespace hunt::bullet
