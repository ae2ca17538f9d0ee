#pragma once
// Collects every hit of a convex sweep, keeping the child shape struck.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/bullet/RawHit.h"

namespace hunt::bullet {

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    // groups: the broadphase groups (FilterGroup) the sweep may strike.
    explicit SweepCollector(int groups) { m_collisionFilterMask = groups; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        RawHit h;
        h.object = r.m_hitCollisionObject;
        h.fraction = r.m_hitFraction;
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.point = r.m_hitPointLocal;  // Bullet reports it in world space despite the name
        if (r.m_localShapeInfo) {
            h.shapePart = r.m_localShapeInfo->m_shapePart;
            h.index = r.m_localShapeInfo->m_triangleIndex;
        }
        hits.push_back(h);
        return m_closestHitFraction;  // unchanged: keep every hit along the whole sweep
    }

    std::vector<RawHit> hits;
};

}  // namespace hunt::bullet
