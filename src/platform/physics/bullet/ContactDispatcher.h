#pragma once
// Bullet's collision dispatcher with a floor under how far contact points may drift.
#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace hunt::bullet {

// Bullet keeps a contact point while its two sides stay within a distance that scales with the
// smaller body (0.02 for a body of about a metre), and takes a new point within that distance of a
// kept one for the same. A 6 cm shell so keeps points only within 0.7 mm: resting on a triangle
// mesh, which adds one point per triangle and step, it never holds more than one, tips about it
// and walks into the ground. Here a pair of bodies keeps its points within at least kFloor, still
// well under a small body's own size (a box-on-box contact's corners stay apart).
class ContactDispatcher : public btCollisionDispatcher {
public:
    static constexpr btScalar kFloor = 0.005f;  // m

    using btCollisionDispatcher::btCollisionDispatcher;

    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
        m->setContactBreakingThreshold(std::max(m->getContactBreakingThreshold(), kFloor));
        return m;
    }
};

}  // namespace hunt::bullet
