#pragma once
// Collects every hit of a ray: Bullet's all-hits callback, keeping the child shape struck.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/bullet/RawHit.h"

namespace hunt::bullet {

class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    // groups: the broadphase groups (FilterGroup) the ray may strike.
    explicit RayCollector(int groups) { m_collisionFilterMask = groups; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        RawHit h;
        h.object = r.m_collisionObject;
        h.fraction = r.m_hitFraction;
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (r.m_localShapeInfo) {
            h.shapePart = r.m_localShapeInfo->m_shapePart;
            h.index = r.m_localShapeInfo->m_triangleIndex;
        }
        hits.push_back(h);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // unchanged: keep every hit along the whole ray
    }

    std::vector<RawHit> hits;
};

}  // namespace hunt::bullet
