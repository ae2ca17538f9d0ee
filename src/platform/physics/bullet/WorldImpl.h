#pragma once
// The Bullet world behind PhysicsWorld, shared by its body and query halves.
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ContactDispatcher.h"
#include "platform/physics/bullet/RawHit.h"
#include "platform/physics/bullet/SweptDynamicsWorld.h"

namespace hunt {

struct PhysicsWorld::Impl {
    explicit Impl(glm::vec3 gravity);
    ~Impl();

    // The live record an id names, or null.
    bullet::BodyRecord* find(BodyId id);
    const bullet::BodyRecord* find(BodyId id) const;
    // The Bullet body of a live dynamic body, or null.
    btRigidBody* dynamicBody(BodyId id);
    BodyId idOf(uint32_t slot) const { return BodyId{slot, bodies[slot].generation}; }

    // Adds the record's objects to the Bullet world with the filters of its mode, then its gravity.
    void addToWorld(bullet::BodyRecord& b);
    // Takes them out again, waking whatever rests on them.
    void removeFromWorld(bullet::BodyRecord& b);
    // Mass, inertia, flags and activation for the record's current mode (while out of the world).
    void configureMode(bullet::BodyRecord& b);
    void applyGravity(bullet::BodyRecord& b);
    void applyDamping(bullet::BodyRecord& b);
    // Wakes every body touching this object (its support is about to move or go).
    void wakeTouching(const btCollisionObject* object);
    // Moves the trigger object onto the body and refreshes both broadphase boxes.
    void refreshPlacement(bullet::BodyRecord& b);

    // What a raw hit struck: fills body, owner, collider id and trigger; false if not a body.
    bool name(const bullet::RawHit& raw, RayHit& hit) const;
    // A contact point's side: collider id and whether it is a trigger.
    bool nameSide(const btCollisionObject* object, int part, int index, uint32_t& slot, uint64_t& collider,
                  bool& trigger) const;

    btDefaultCollisionConfiguration configuration;
    bullet::ContactDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    bullet::SweptDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    glm::vec3 gravity{0.0f};
    float stepDt = PhysicsWorld::kFixedStep;  // the dt damping is converted for
    std::vector<bullet::BodyRecord> bodies;    // by slot
    std::vector<uint32_t> freeSlots;
    std::size_t liveCount = 0;
};

}  // namespace hunt
