#pragma once
// Casts a ray through the Bullet world and collects every hit along it.
//
// Boxes, spheres and capsules (every shape a stag, a tree or a rock is made of) are struck
// exactly, in closed form, instead of by Bullet's iterative convex cast, which costs about a
// microsecond a shape. Anything else (triangle meshes) goes through Bullet's own test. A ray
// that starts inside a convex shape does not strike it, as with Bullet.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/bullet/RawHit.h"

namespace hunt::bullet {

class RayCaster {
public:
    // groups: the broadphase groups (FilterGroup) the ray may strike.
    RayCaster(const btCollisionWorld& world, int groups) : world_(world), groups_(groups) {}

    // Every hit from `from` to `to`, in broadphase order (not sorted along the ray).
    std::vector<RawHit> cast(const btVector3& from, const btVector3& to) const;

    // The fraction (0..1) of from..to at which the segment enters the shape, with the outward
    // normal there (world); false when it misses or starts inside. Only for the shapes above.
    static bool strikeConvex(const btCollisionShape& shape, const btTransform& place, const btVector3& from,
                             const btVector3& to, float& fraction, btVector3& normal);
    // Whether strikeConvex answers for this shape.
    static bool solvable(const btCollisionShape& shape);

private:
    const btCollisionWorld& world_;
    int groups_;
};

}  // namespace hunt::bullet
