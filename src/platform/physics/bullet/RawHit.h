#pragma once
// A hit as Bullet reports it, before it is named in the game's terms.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btVector3.h>

namespace hunt::bullet {

struct RawHit {
    const btCollisionObject* object = nullptr;
    float fraction = 0.0f;  // 0 at the start, 1 at the end
    btVector3 normal{0, 0, 0};  // world
    btVector3 point{0, 0, 0};   // world (sweeps only; rays compute it from the fraction)
    int shapePart = -1;  // -1: `index` is the compound child; otherwise a mesh part and `index` a triangle
    int index = -1;
};

}  // namespace hunt::bullet
