#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/BodyDef.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/Contact.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RayHit.h"

namespace hunt {

// The rigid-body simulation of one scene: bodies made of box, sphere, capsule and mesh colliders,
// stepped at a fixed rate, with ray casts and sweeps that report every hit.
//
// A body is static (mass 0), kinematic (moved by the game, pushes others) or dynamic (moved by
// the simulation; read its pose back after each step). Calls with an id that names no live body
// do nothing and getters then return zero (identity for rotations), so a component may keep a
// stale id safely. Single-threaded; a world is deterministic for the same calls in the same order.
class PhysicsWorld {
public:
    // Seconds of game time per step, as the engine runs it.
    static constexpr float kFixedStep = 0.02f;
    // m/s², the default world gravity.
    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    explicit PhysicsWorld(glm::vec3 gravity = kDefaultGravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // m/s²; a change wakes every resting body so that it takes effect.
    void setGravity(glm::vec3 gravity);
    glm::vec3 gravity() const;

    // Adds a body; the default (empty) id when def.problem() is not empty.
    BodyId createBody(const BodyDef& def);
    // Removes a body at once; bodies resting on it wake. False when the id names no live body.
    bool removeBody(BodyId id);
    // True while the id names a live body.
    bool contains(BodyId id) const;
    // Live bodies.
    std::size_t bodyCount() const;
    // The BodyDef::owner the body was made with.
    uint64_t owner(BodyId id) const;

    // World pose of the body's origin, metres.
    glm::vec3 position(BodyId id) const;
    glm::quat rotation(BodyId id) const;
    // Teleports the body (any kind): no velocity is derived from the jump. Ray casts see it at once.
    void setPose(BodyId id, glm::vec3 position, glm::quat rotation);
    void setPosition(BodyId id, glm::vec3 position);
    void setRotation(BodyId id, glm::quat rotation);
    // Kinematic bodies: travel to this pose during the next step, with the velocity that takes,
    // pushing dynamic bodies on the way. Other bodies: the same as setPose.
    void movePose(BodyId id, glm::vec3 position, glm::quat rotation);

    // Places one collider anew in the body's frame (an animated part); collider: index in
    // BodyDef::colliders. Size and mass stay as built. Ray casts see it at once.
    void setColliderPose(BodyId id, std::size_t collider, glm::vec3 offset, glm::quat rotation);

    // Kinematic on or off at any time; both switches stop the body (velocity and pending forces).
    // Off makes it dynamic again when its mass is above 0, static otherwise.
    void setKinematic(BodyId id, bool kinematic);
    bool isKinematic(BodyId id) const;
    // Mass 0 and not kinematic.
    bool isStatic(BodyId id) const;
    // World gravity on or off for this body at any time; a resting body wakes.
    void setUseGravity(BodyId id, bool useGravity);
    bool usesGravity(BodyId id) const;
    // kg. Only for bodies made with a mass above 0, and only to a value above 0.
    void setMass(BodyId id, float mass);
    float mass(BodyId id) const;
    // Per second, each 0 or above (see BodyDef::linearDamping).
    void setDamping(BodyId id, float linear, float angular);
    // Rad/s, 0 or above (see BodyDef::maxAngularSpeed).
    void setMaxAngularSpeed(BodyId id, float radiansPerSecond);
    // A dynamic body at rest that the simulation has stopped moving until something touches it.
    bool isSleeping(BodyId id) const;

    // Dynamic bodies only (nothing for static and kinematic ones); wakes the body.
    // A Force or Acceleration lasts for the next step only; call again for a steady push.
    void addForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    // As addForce, at a world point, so that it also spins the body.
    void addForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 point, ForceMode mode = ForceMode::Force);
    // World axis times magnitude (N·m for Force); dynamic bodies only; wakes the body.
    void addTorque(BodyId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // m/s. For kinematic bodies, the one derived from the last step's movePose.
    glm::vec3 linearVelocity(BodyId id) const;
    // rad/s about the world axes.
    glm::vec3 angularVelocity(BodyId id) const;
    // Dynamic bodies only; wakes the body.
    void setLinearVelocity(BodyId id, glm::vec3 velocity);
    void setAngularVelocity(BodyId id, glm::vec3 velocity);

    // One simulation step of dt seconds (the engine uses kFixedStep). Nothing when dt <= 0.
    void step(float dt = kFixedStep);

    // Every collider the segment from..to crosses, nearest first (one hit where it enters each
    // solid or trigger collider; a mesh reports each triangle crossed). Triggers only if asked.
    std::vector<RayHit> rayCastAll(glm::vec3 from, glm::vec3 to, bool hitTriggers = true) const;
    // The nearest of rayCastAll, if any.
    std::optional<RayHit> rayCast(glm::vec3 from, glm::vec3 to, bool hitTriggers = true) const;
    // Every collider a sphere of this radius (metres, above 0) touches moving from..to, nearest
    // first. Colliders it already overlaps at the start are not reported.
    std::vector<RayHit> sphereCastAll(glm::vec3 from, glm::vec3 to, float radius, bool hitTriggers = true) const;

    // Every pair of colliders of different bodies touching or overlapping in the last step (found
    // from the poses at its start, so a fast body is reported one step late), one entry per pair of
    // colliders, ordered by body slot then collider id. Static and kinematic bodies meet only
    // dynamic bodies and triggers; a body's own colliders never meet each other.
    std::vector<Contact> contacts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hunt
