#pragma once
#include <cstdint>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

class Collider;
class Engine;
class GameObject;
class Rigidbody;

// Keeps a PhysicsWorld in step with the scene's Rigidbody and collider components.
//
// Each fixed step it first brings the world up to date (sync): a body per active Rigidbody with
// the enabled colliders of its object and children, and a static body per other object with
// enabled colliders; bodies are rebuilt when their colliders or sizes change, colliders on
// moving children are placed anew, poses set in code are given to the world, and Rigidbody
// fields are applied. Then the world steps, and every dynamic body's pose is written to its
// object. Queries sync first, so they see the scene as code left it.
//
// Static scenery is cheap: a static body is placed again only when its object or a parent moves
// (a compare of local poses), or when its colliders' fields change, and each fixed step looks at
// kStaticPerStep static bodies in turn; queries bring only bodies with a Rigidbody up to date.
// So a static collider moved or edited in code takes effect within a few fixed steps (every
// static body is looked at once per (static bodies / kStaticPerStep) steps); give it a kinematic
// Rigidbody when it must follow code at once. Colliders joining, leaving or switching regroup at once.
//
// One world per scene: a scene load starts an empty one with the default gravity.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    static PhysicsSystem* of(Engine& engine);
    PhysicsWorld& world() { return *world_; }

    // Components join when they wake and leave when removed (Collider and Rigidbody call these).
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // Something changed that the next sync must regroup (activation, a component joining or leaving).
    void markChanged() { changed_ = true; }

    // Brings the world up to date with the scene (see above).
    // Brings the world up to date; a query (forQuery) leaves static scenery to the fixed steps.
    void sync(bool forQuery = true);
    // The body of a Rigidbody with its fields and pose applied; the empty id when it has none.
    BodyId prepare(const Rigidbody& body);
    // The collider a world collider id names, or null once it is gone.
    Collider* colliderById(uint64_t id) const;

    // Every collider along from..to, nearest first (see Physics::raycastAll).
    std::vector<RaycastHit> raycastAll(vec3 from, vec3 to, bool hitTriggers);

    // Sync, one world step of dt seconds, then dynamic poses written to their objects.
    void fixedStep(float dt) override;
    // Drops the old scene's bodies with its world; the next scene gets a fresh one.
    void sceneUnloading() override;

private:
    // What a body was built from, to tell what changed.
    struct Body {
        ObjectRef owner;                   // the object whose pose the body has
        const Rigidbody* rigidbody = nullptr;  // null: a static body
        std::vector<const Collider*> members;  // every collider it groups, in order
        std::vector<ColliderDef> shapes;       // each member's shape as built, placed as last given
        std::vector<int> defIndex;             // each member's index in the body's definition, -1 if left out
        BodyId id;
        vec3 position = vec3(0);  // the owner's world pose as last given to the world or written back
        quat rotation = quat(1, 0, 0, 0);
        vec3 worldPosition = vec3(0);  // the body's pose as the world last reported it
        quat worldRotation = quat(1, 0, 0, 0);
        // Rigidbody fields as last applied.
        bool kinematic = false, useGravity = true;
        float mass = 0, drag = 0, angularDrag = 0;
        // A static body's owner and parents, local poses as last seen (up to kStampLevels levels).
        std::array<float, 40> stamp{};
        bool stamped = false;
        std::vector<vec3> centers;  // each member's `center` as last built or placed
        std::vector<std::array<float, 40>> memberStamps;  // each member's own chain of local poses
    };
    static constexpr int kStampLevels = 4;
    static constexpr std::size_t kStaticPerStep = 32;
    // The colliders one body should have now.
    struct Group {
        GameObject* owner = nullptr;
        const Rigidbody* rigidbody = nullptr;
        std::vector<const Collider*> colliders;
    };

    std::vector<Group> groups() const;
    // The per-step check when no collider or body joined, left or switched: bodies with a
    // Rigidbody are brought up to date, static ones only when their object (or a parent) moved.
    // False when the grouping itself must be redone.
    bool refresh(bool forQuery);
    static bool poseStamp(const GameObject& o, std::array<float, 40>& out);
    // Whether the body's owner and colliders stand and read as when last looked at (stamps renewed).
    bool stampsUnchanged(Body& b);
    void build(Body& body, const Group& group);
    void update(Body& body, const Group& group);
    void applyFields(Body& body);
    void applyPose(Body& body);
    void writeBack();

    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Collider*> colliders_;     // in the order they woke
    std::vector<Rigidbody*> rigidbodies_;  // in the order they woke
    std::unordered_map<uint64_t, Collider*> byId_;
    std::vector<Body> bodies_;
    uint64_t nextColliderId_ = 1;
    std::size_t memberCount_ = 0;  // colliders grouped into bodies at the last full sync
    std::size_t staticCount_ = 0;  // static bodies then
    std::size_t staticCursor_ = 0; // where the next step's look at static bodies begins
    bool changed_ = false;
};

}  // namespace hunt
