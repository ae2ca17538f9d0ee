#pragma once
// Bullet's dynamics world with swept motion for bodies of compound shapes.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace hunt::bullet {

// Bullet looks ahead along a fast body's motion (its CCD threshold and swept sphere) only when
// the body's shape is convex, and every body here is a compound of its colliders, which is not.
// This world looks ahead for those too: a dynamic body that would move more than its CCD
// threshold in a step sweeps its swept sphere, centred on the middle of its shape's box, along
// that motion against static solids; where the sphere would first meet one, moving into it, the
// step gets a contact ahead of the body that lets it close the gap and no more. So a small, fast
// body (a falling shell) cannot pass through a surface without thickness (a terrain's triangles)
// between two steps, and lands with its velocity into the surface taken away.
class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The step's contacts ahead stay in the dispatcher until the next step; these drop them.
    void dropContactsAhead() { releasePredictiveContacts(); }

protected:
    void createPredictiveContacts(btScalar timeStep) override;

private:
    void lookAhead(btRigidBody& body, btScalar timeStep);
};

}  // namespace hunt::bullet
