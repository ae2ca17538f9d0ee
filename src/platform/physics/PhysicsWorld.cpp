// Bodies of the physics world: creation, removal, modes, poses, forces and the step.
// Ray casts, sweeps and contacts are in PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/TriangleContacts.h"
#include "platform/physics/bullet/WorldImpl.h"

namespace hunt {

using bullet::BodyMode;
using bullet::BodyRecord;
using bullet::toBt;
using bullet::toGlm;

// ---- Impl: the Bullet side of a body's life ----

PhysicsWorld::Impl::Impl(glm::vec3 g) : gravity(g) {
    world.setGravity(toBt(g));
    // Static bodies keep their boxes; every pose change here refreshes the box itself.
    world.setForceUpdateAllAabbs(false);
    // A moving body's broadphase box reaches ahead along its motion (by its half size), so a
    // walking stag stays inside it for many steps instead of re-sorting the tree every step.
    broadphase.setVelocityPrediction(1.0f);
}

// Bullet's world keeps plain pointers to the objects added to it, so each live body is taken out
// here while its record still owns it.
PhysicsWorld::Impl::~Impl() {
    for (BodyRecord& b : bodies)
        if (b.live) {
            if (b.triggers) world.removeCollisionObject(b.triggers.get());
            world.removeRigidBody(b.rigid.get());
        }
}

// A slot is reused after a removal, so the index alone is not enough: the generation must match
// too. With slot 3 first used at generation 1 and then again at 2, an id kept from the first use
// finds nothing.
BodyRecord* PhysicsWorld::Impl::find(BodyId id) {
    if (!id || id.index >= bodies.size()) return nullptr;
    BodyRecord& b = bodies[id.index];
    return b.live && b.generation == id.generation ? &b : nullptr;
}

// The lookup changes nothing, so shedding const here lets both versions share one set of checks.
const BodyRecord* PhysicsWorld::Impl::find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

// The gate for forces and velocity changes: null for a stale id and for static or kinematic
// bodies, which turns those calls into no-ops. What it does return has a mass above 0, so callers
// may divide by the inverse mass.
btRigidBody* PhysicsWorld::Impl::dynamicBody(BodyId id) {
    BodyRecord* b = find(id);
    return b && b->mode() == BodyMode::Dynamic ? b->rigid.get() : nullptr;
}

// Bullet pairs two objects only when each one's group is in the other's mask, so both sides must
// agree. Call it after configureMode: addRigidBody reads the static flag set there to decide
// whether the body joins the list of moving ones.
void PhysicsWorld::Impl::addToWorld(BodyRecord& b) {
    using namespace bullet;
    int group = 0, mask = 0;
    int triggerGroup = kMovingTriggerGroup;
    switch (b.mode()) {
        case BodyMode::Static:
            group = kStaticGroup;
            mask = kDynamicGroup | kMovingTriggerGroup;
            triggerGroup = kStaticTriggerGroup;
            break;
        case BodyMode::Kinematic:
            group = kKinematicGroup;
            mask = kDynamicGroup | kTriggerGroups;
            break;
        case BodyMode::Dynamic:
            group = kDynamicGroup;
            mask = kAllGroups;
            break;
    }
    // A body of trigger colliders only still moves, but its empty solid shape meets nothing.
    if (b.solidShape->getNumChildShapes() == 0) group = mask = 0;
    world.addRigidBody(b.rigid.get(), group, mask);
    // addRigidBody gives the body the world's gravity; set its own only now.
    applyGravity(b);
    if (b.triggers) {
        // Static triggers leave out static solids and each other, since neither side moves;
        // triggers on moving bodies meet every group.
        int triggerMask = triggerGroup == kStaticTriggerGroup
                              ? kDynamicGroup | kKinematicGroup | kMovingTriggerGroup
                              : kAllGroups;
        // The trigger object has a transform of its own, and adding it computes its broadphase box
        // from that, so the pose is copied first.
        b.triggers->setWorldTransform(b.rigid->getWorldTransform());
        world.addCollisionObject(b.triggers.get(), triggerGroup, triggerMask);
    }
}

void PhysicsWorld::Impl::removeFromWorld(BodyRecord& b) {
    // Must come before the removal, which destroys the contact manifolds that wakeTouching reads;
    // a body asleep on this one would otherwise hang in the air.
    wakeTouching(b.rigid.get());
    if (b.triggers) world.removeCollisionObject(b.triggers.get());
    world.removeRigidBody(b.rigid.get());
}

namespace {
// A small, fast body (a falling shell) could pass through a thin surface such as a terrain's
// triangles between two steps; one that moves more than half its smallest size in a step is swept
// along its path instead, as a sphere a little smaller than that size (see SweptDynamicsWorld).
void enableSweptMotion(btRigidBody& r) {
    if (!r.getCollisionShape()) return;
    btVector3 lo, hi;
    // The box is taken in the body's own frame, so the sizes do not depend on how the body is
    // turned. A smallest extent of 0.1 m gives a threshold of 0.05 m per step and a sphere radius
    // of 0.04 m.
    r.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar smallest = std::min(size.x(), std::min(size.y(), size.z()));
    r.setCcdMotionThreshold(smallest * btScalar(0.5));
    r.setCcdSweptSphereRadius(smallest * btScalar(0.4));
}
}  // namespace

// Sets flags, mass and activation for the current mode and stops all motion. Both callers run it
// while the body is outside the world and then call addToWorld, which sorts the body by what is
// set here.
void PhysicsWorld::Impl::configureMode(BodyRecord& b) {
    btRigidBody& r = *b.rigid;
    // Clears only the kinematic bit, so other flags on the body survive a mode switch.
    int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    switch (b.mode()) {
        case BodyMode::Dynamic:
            // Flags go in before the mass: setMassProps sets or clears Bullet's static flag
            // itself. In the other order the saved flags would bring back the static bit that a
            // new body has from its construction with mass 0.
            r.setCollisionFlags(flags);
            r.setMassProps(b.mass, toBt(b.localInertia));
            r.forceActivationState(ACTIVE_TAG);
            r.setDeactivationTime(0);
            enableSweptMotion(r);
            break;
        case BodyMode::Kinematic:
            // Bullet's kinematic bodies have no mass (they answer isStaticObject() too) and never sleep.
            r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            r.setMassProps(0, btVector3(0, 0, 0));
            r.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyMode::Static:
            r.setCollisionFlags(flags);
            r.setMassProps(0, btVector3(0, 0, 0));
            r.forceActivationState(ACTIVE_TAG);  // addRigidBody puts static bodies to sleep
            break;
    }
    // setMassProps changes only the inertia along the body's own axes; this derives the world
    // tensor from it and the current rotation.
    r.updateInertiaTensor();
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    // A step derives a kinematic body's velocity from the gap between this pose and the current
    // one, so closing the gap keeps an earlier move from turning into speed.
    r.setInterpolationWorldTransform(r.getWorldTransform());
    r.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    r.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    r.clearForces();
}

// Bullet stores gravity on the body as a force, the acceleration times the mass at the time of the
// call, so this must run again after a mass change as well as after a gravity change.
void PhysicsWorld::Impl::applyGravity(BodyRecord& b) {
    b.rigid->setGravity(b.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
}

// The record holds damping per second and Bullet gets a value converted for the current step
// length, so a new stepDt calls for this again.
void PhysicsWorld::Impl::applyDamping(BodyRecord& b) {
    b.rigid->setDamping(bullet::bulletDamping(b.linearDamping, stepDt), bullet::bulletDamping(b.angularDamping, stepDt));
}

// Finds neighbours through the contact manifolds Bullet keeps from its last collision pass. A
// manifold can exist for a pair that is merely close, so a near neighbour may wake as well.
void PhysicsWorld::Impl::wakeTouching(const btCollisionObject* object) {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == object) other = m->getBody1();
        else if (m->getBody1() == object) other = m->getBody0();
        // The forced form of activate is needed because the plain one does nothing on an object
        // flagged static or kinematic; those are skipped here, so what wakes is what the solver
        // can move.
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// Needed after a pose or shape change outside a step, because the world does not refresh the boxes
// of inactive bodies by itself. The trigger object takes the new pose before its own box is
// computed from it.
void PhysicsWorld::Impl::refreshPlacement(BodyRecord& b) {
    world.updateSingleAabb(b.rigid.get());
    if (b.triggers) {
        b.triggers->setWorldTransform(b.rigid->getWorldTransform());
        world.updateSingleAabb(b.triggers.get());
    }
}

// ---- the world ----

PhysicsWorld::PhysicsWorld(glm::vec3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    impl_->gravity = gravity;
    // Bullet passes this on to awake bodies, including those with gravity switched off, and skips
    // sleeping ones. The loop below therefore sets each body's own value again.
    impl_->world.setGravity(toBt(gravity));
    // A sleeping body would ignore the change until something woke it.
    for (BodyRecord& b : impl_->bodies)
        if (b.live) {
            impl_->applyGravity(b);
            if (b.mode() == BodyMode::Dynamic) b.rigid->activate(true);
        }
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

// Fills a record, builds the shapes, makes the rigid body from them, configures it and only then
// adds it to the world; each stage uses the one before. A rejected definition returns before a
// slot is taken.
BodyId PhysicsWorld::createBody(const BodyDef& def) {
    if (!def.problem().empty()) return {};
    uint32_t slot;
    // The slot freed last is used first. Its generation was already raised by removeBody, so ids
    // from its earlier use stay dead.
    if (!impl_->freeSlots.empty()) {
        slot = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(impl_->bodies.size());
        impl_->bodies.emplace_back();
    }
    BodyRecord& b = impl_->bodies[slot];
    b.live = true;
    b.owner = def.owner;
    b.mass = def.mass;
    b.kinematic = def.kinematic;
    b.useGravity = def.useGravity;
    b.linearDamping = def.linearDamping;
    b.angularDamping = def.angularDamping;
    b.maxAngularSpeed = def.maxAngularSpeed;
    bullet::buildShapes(def, b);

    // Mass and inertia are left at zero here because configureMode sets them for the mode. With no
    // motion state, the pose is read from and written to the rigid body directly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.solidShape.get());
    info.m_startWorldTransform = toBt(def.position, def.rotation);
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    b.rigid = std::make_unique<btRigidBody>(info);
    // The slot leads from a Bullet object back to its record; the second index tells the solid
    // object from the trigger object, which share that slot.
    b.rigid->setUserIndex(static_cast<int>(slot));
    b.rigid->setUserIndex2(bullet::kSolidObject);
    if (b.hasMesh) bullet::useFrontSidedTriangles(*b.rigid);
    impl_->configureMode(b);
    impl_->applyDamping(b);

    if (b.triggerShape) {
        b.triggers = std::make_unique<btCollisionObject>();
        b.triggers->setCollisionShape(b.triggerShape.get());
        // Overlaps are still detected but push nothing. Setting the flags outright also drops the
        // static flag a new collision object starts with.
        b.triggers->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both objects are inactive, so a trigger that slept would lose
        // sight of a body resting inside it.
        b.triggers->forceActivationState(DISABLE_DEACTIVATION);
        b.triggers->setUserIndex(static_cast<int>(slot));
        b.triggers->setUserIndex2(bullet::kTriggerObject);
        // Solid and trigger parts of one body travel together and may overlap for good, which
        // would otherwise count as a contact with itself.
        b.triggers->setIgnoreCollisionCheck(b.rigid.get(), true);
    }
    impl_->addToWorld(b);
    ++impl_->liveCount;
    return impl_->idOf(slot);
}

bool PhysicsWorld::removeBody(BodyId id) {
    BodyRecord* b = impl_->find(id);
    if (!b) return false;
    impl_->removeFromWorld(*b);
    // Worked out before the record is reset, since the reset clears the old generation and frees
    // the shapes and Bullet objects. Generation 1 becomes 2, and the largest value wraps to 0 and
    // is stored as 1.
    uint32_t next = b->generation + 1;
    *b = BodyRecord{};
    b->generation = next == 0 ? 1 : next;  // 0 would look like the empty id
    impl_->freeSlots.push_back(id.index);
    --impl_->liveCount;
    return true;
}

bool PhysicsWorld::contains(BodyId id) const { return impl_->find(id) != nullptr; }

std::size_t PhysicsWorld::bodyCount() const { return impl_->liveCount; }

uint64_t PhysicsWorld::owner(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b ? b->owner : 0;
}

glm::vec3 PhysicsWorld::position(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b ? toGlm(b->rigid->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b ? toGlm(b->rigid->getWorldTransform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// A dynamic body keeps its velocity through the jump; only its pose changes.
void PhysicsWorld::setPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    BodyRecord* b = impl_->find(id);
    if (!b) return;
    btTransform t = toBt(position, rotation);
    // The manifolds still describe what rested on the old place, so those bodies wake and can fall
    // or settle anew.
    if (b->mode() == BodyMode::Static) impl_->wakeTouching(b->rigid.get());
    b->rigid->setWorldTransform(t);
    b->rigid->setInterpolationWorldTransform(t);  // no velocity from a teleport
    if (b->mode() == BodyMode::Dynamic) b->rigid->activate(true);
    impl_->refreshPlacement(*b);
}

void PhysicsWorld::setPosition(BodyId id, glm::vec3 p) { setPose(id, p, rotation(id)); }

void PhysicsWorld::setRotation(BodyId id, glm::quat q) { setPose(id, position(id), q); }

// A kinematic body sent 0.1 m away gets 5 m/s over a 0.02 s step. A second call before the step
// replaces the target, and the velocity then covers the whole way from the interpolation pose.
void PhysicsWorld::movePose(BodyId id, glm::vec3 position, glm::quat rotation) {
    BodyRecord* b = impl_->find(id);
    if (!b) return;
    if (b->mode() != BodyMode::Kinematic) return setPose(id, position, rotation);
    // Only the target: the step derives the velocity from the interpolation pose to this one.
    b->rigid->setWorldTransform(toBt(position, rotation));
    impl_->refreshPlacement(*b);
}

void PhysicsWorld::setColliderPose(BodyId id, std::size_t collider, glm::vec3 offset, glm::quat rotation) {
    BodyRecord* b = impl_->find(id);
    if (!b || collider >= b->placements.size()) return;
    // Solid and trigger colliders live in two compounds, so an index into the definition has to be
    // translated into a compound and a child number within it.
    const BodyRecord::Placement& p = b->placements[collider];
    btCompoundShape& compound = p.trigger ? *b->triggerShape : *b->solidShape;
    // The last argument recomputes the compound's local bounds, from which refreshPlacement then
    // derives the broadphase box.
    compound.updateChildTransform(p.child, toBt(offset, rotation), true);
    if (b->mode() == BodyMode::Dynamic) b->rigid->activate(true);
    if (b->mode() == BodyMode::Static) impl_->wakeTouching(b->rigid.get());
    impl_->refreshPlacement(*b);
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    BodyRecord* b = impl_->find(id);
    // Setting the present value again returns early, so it does not stop a moving body.
    if (!b || b->kinematic == kinematic) return;
    // A mode change moves the body between Bullet's static and moving lists and broadphase groups,
    // which only happens when it is added again.
    impl_->removeFromWorld(*b);
    // The mode follows from this field, so it changes while the body is out of the world:
    // configureMode and addToWorld must both see the new one.
    b->kinematic = kinematic;
    impl_->configureMode(*b);
    impl_->addToWorld(*b);
    impl_->refreshPlacement(*b);
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b && b->kinematic;
}

bool PhysicsWorld::isStatic(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b && b->mode() == BodyMode::Static;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    BodyRecord* b = impl_->find(id);
    if (!b) return;
    // Kept for bodies of any mode; addToWorld applies it again when a kinematic body becomes
    // dynamic.
    b->useGravity = useGravity;
    impl_->applyGravity(*b);
    if (b->mode() == BodyMode::Dynamic) b->rigid->activate(true);
}

bool PhysicsWorld::usesGravity(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b && b->useGravity;
}

// Going from 2 kg to 6 kg triples the inertia, so 0.1 becomes 0.3. A body made with mass 0 has
// nothing to scale from and is refused.
void PhysicsWorld::setMass(BodyId id, float mass) {
    BodyRecord* b = impl_->find(id);
    // Written as a negated comparison so that NaN is refused too.
    if (!b || b->mass <= 0.0f || !(mass > 0.0f)) return;
    // Inertia scales with mass for the same shapes.
    btVector3 inertia = toBt(b->localInertia * (mass / b->mass));
    b->mass = mass;
    b->localInertia = toGlm(inertia);
    // A kinematic body only records the new values; configureMode hands them to Bullet when it
    // turns dynamic.
    if (b->mode() == BodyMode::Dynamic) {
        b->rigid->setMassProps(mass, inertia);
        b->rigid->updateInertiaTensor();
        // The gravity force stored on the body still belongs to the old mass.
        impl_->applyGravity(*b);
        b->rigid->activate(true);
    }
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b ? b->mass : 0.0f;
}

void PhysicsWorld::setDamping(BodyId id, float linear, float angular) {
    BodyRecord* b = impl_->find(id);
    // One bad value, NaN included, leaves both settings as they were.
    if (!b || !(linear >= 0.0f) || !(angular >= 0.0f)) return;
    b->linearDamping = linear;
    b->angularDamping = angular;
    impl_->applyDamping(*b);
}

// Only recorded here; step applies the limit, and 0 means no limit.
void PhysicsWorld::setMaxAngularSpeed(BodyId id, float radiansPerSecond) {
    BodyRecord* b = impl_->find(id);
    if (b && radiansPerSecond >= 0.0f) b->maxAngularSpeed = radiansPerSecond;
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b && b->mode() == BodyMode::Dynamic && b->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::addForce(BodyId id, glm::vec3 force, ForceMode mode) {
    btRigidBody* r = impl_->dynamicBody(id);
    if (!r) return;
    btVector3 f = toBt(force);
    // Bullet divides by the mass, so the modes that ignore it multiply first: an acceleration of 3
    // m/s² on a 2 kg body goes in as 6 N.
    float m = 1.0f / r->getInvMass();
    switch (mode) {
        case ForceMode::Force: r->applyCentralForce(f); break;
        case ForceMode::Acceleration: r->applyCentralForce(f * m); break;
        case ForceMode::Impulse: r->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: r->applyCentralImpulse(f * m); break;
    }
    // A sleeping body is not integrated, and the step clears pending forces, so without waking it
    // the push would be lost.
    r->activate(true);
}

void PhysicsWorld::addForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 point, ForceMode mode) {
    btRigidBody* r = impl_->dynamicBody(id);
    if (!r) return;
    btVector3 f = toBt(force);
    // Bullet expects the point relative to the centre of mass, in world axes.
    btVector3 arm = toBt(point) - r->getCenterOfMassPosition();
    // Scaling by mass makes the change in linear motion the same for every body; the spin still
    // depends on the body's inertia.
    float m = 1.0f / r->getInvMass();
    switch (mode) {
        case ForceMode::Force: r->applyForce(f, arm); break;
        case ForceMode::Acceleration: r->applyForce(f * m, arm); break;
        case ForceMode::Impulse: r->applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: r->applyImpulse(f * m, arm); break;
    }
    r->activate(true);
}

void PhysicsWorld::addTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    btRigidBody* r = impl_->dynamicBody(id);
    if (!r) return;
    btVector3 t = toBt(torque);
    // World inertia tensor, for the modes that give the spin directly whatever the body.
    auto inertiaTimes = [r](const btVector3& v) {
        btVector3 inv = r->getInvInertiaDiagLocal();
        // A zero inverse means the body cannot be turned about that axis, so it yields 0 instead
        // of a division by zero.
        btVector3 local(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0, inv.z() != 0 ? 1 / inv.z() : 0);
        const btMatrix3x3& basis = r->getWorldTransform().getBasis();
        // Read from the right: turn the vector into the body's frame, multiply by the inertia
        // along each axis, turn it back.
        return basis.scaled(local) * basis.transpose() * v;
    };
    switch (mode) {
        case ForceMode::Force: r->applyTorque(t); break;
        // With an inertia of 0.5 about the axis, 4 rad/s² becomes a torque of 2, which Bullet
        // divides back to 4.
        case ForceMode::Acceleration: r->applyTorque(inertiaTimes(t)); break;
        case ForceMode::Impulse: r->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: r->setAngularVelocity(r->getAngularVelocity() + t); break;
    }
    r->activate(true);
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b && b->mode() != BodyMode::Static ? toGlm(b->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* b = impl_->find(id);
    return b && b->mode() != BodyMode::Static ? toGlm(b->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

// Kinematic bodies are left out because the step derives their velocity from the pose they were
// given.
void PhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 velocity) {
    if (btRigidBody* r = impl_->dynamicBody(id)) {
        r->setLinearVelocity(toBt(velocity));
        r->activate(true);
    }
}

void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 velocity) {
    if (btRigidBody* r = impl_->dynamicBody(id)) {
        r->setAngularVelocity(toBt(velocity));
        r->activate(true);
    }
}

void PhysicsWorld::step(float dt) {
    // Also turns away NaN.
    if (!(dt > 0.0f)) return;
    if (dt != impl_->stepDt) {
        impl_->stepDt = dt;
        for (BodyRecord& b : impl_->bodies)
            if (b.live) impl_->applyDamping(b);
    }
    // maxSubSteps 0: exactly one step of dt, no interpolation.
    impl_->world.stepSimulation(dt, 0, dt);
    for (BodyRecord& b : impl_->bodies) {
        if (!b.live || b.maxAngularSpeed <= 0.0f || b.mode() != BodyMode::Dynamic) continue;
        const btVector3 spin = b.rigid->getAngularVelocity();
        const btScalar speed = spin.length();
        // Scaling the vector keeps the axis: a spin of 10 rad/s with a limit of 7 is multiplied by
        // 0.7. The limit acts after the step, so the turn made within that step used the unclamped
        // spin.
        if (speed > b.maxAngularSpeed) b.rigid->setAngularVelocity(spin * (b.maxAngularSpeed / speed));
    }
    // The step moves rigid bodies but not their separate trigger objects, which must catch up
    // before the boxes are refreshed below. Static ones are placed by refreshPlacement whenever
    // they change.
    for (BodyRecord& b : impl_->bodies)
        if (b.live && b.triggers && b.mode() != BodyMode::Static)
            b.triggers->setWorldTransform(b.rigid->getWorldTransform());
    // Bullet computed the boxes before moving the bodies; queries until the next step need the new ones.
    impl_->world.updateAabbs();
    // Contacts ahead belong to the step; the contacts queried until the next one are the real ones.
    impl_->world.dropContactsAhead();
}

}  // namespace hunt
