#pragma once
#include <cstdint>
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
// object. Queries sync the bodies with a Rigidbody first, so they see moving things as code left
// them; static scenery moved or edited in code takes effect at the next fixed step (give it a
// kinematic Rigidbody when a query must see it at once). Colliders joining, leaving or switching
// regroup at once.
//
// Nothing is compared that did not change: a body is looked at again only when its object, a
// parent or one of its colliders' objects moved (Transform::poseChange), or a collider's own
// fields read differently.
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

    // Brings the world up to date; a query (forQuery) leaves static scenery to the fixed steps.
    void sync(bool forQuery = true);
    // The body of a Rigidbody with its fields and pose applied; the empty id when it has none.
    BodyId prepare(const Rigidbody& body);
    // The collider a world collider id names, or null once it is gone.
    Collider* colliderById(uint64_t id) const;

    // Every collider along from..to, nearest first (see Physics::raycastAll).
    std::vector<RaycastHit> raycastAll(vec3 from, vec3 to, bool hitTriggers);
    // Every collider a sphere swept from..to strikes, nearest first (see Physics::sphereCastAll).
    std::vector<RaycastHit> sphereCastAll(vec3 from, vec3 to, float radius, bool hitTriggers);

    // Sync, one world step of dt seconds, then dynamic poses written to their objects.
    void fixedStep(float dt) override;
    // Drops the old scene's bodies with its world; the next scene gets a fresh one.
    void sceneUnloading() override;

private:
    // The world's hits as scene hits (colliders still in the scene only), in their order.
    std::vector<RaycastHit> sceneHits(const std::vector<RayHit>& hits) const;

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
        float mass = 0, drag = 0, angularDrag = 0, maxSpin = 0;
        // The latest move of the owner or of a member's object (or their parents) as last looked at.
        uint64_t seenPose = 0;
        // Each member's own fields as last looked at: its size fields, centre and trigger.
        struct Fields {
            vec3 dimensions = vec3(0);
            vec3 center = vec3(0);
            bool trigger = false;
            uint64_t relativePose = 0;  // the latest move of its object relative to the owner
        };
        std::vector<Fields> fields;
        vec3 ownerScale = vec3(1);     // the owner's world scale the shapes were sized for
        GameObject* object = nullptr;  // `owner`, valid until the next regroup (a removal regroups)
    };
    // The colliders one body should have now.
    struct Group {
        GameObject* owner = nullptr;
        const Rigidbody* rigidbody = nullptr;
        std::vector<const Collider*> colliders;
    };

    std::vector<Group> groups() const;
    // The check when no collider or body joined, left or switched: every body that moved or
    // changed is brought up to date (for a query, only the bodies with a Rigidbody). False when
    // the grouping itself must be redone.
    bool refresh(bool forQuery);
    // Whether the body's owner and colliders stand and read as when last remembered.
    static bool unchanged(const Body& b);
    static bool sameFields(const Collider& c, const Body::Fields& f);
    // Takes the marks unchanged() and update() compare against, as the world now has the body.
    static void remember(Body& b);
    void build(Body& body, const Group& group);
    // Gives the world what changed; `full` places every collider anew (after a regroup).
    void update(Body& body, const Group& group, bool full);
    void applyFields(Body& body);
    void applyPose(Body& body);
    void writeBack();

    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Collider*> colliders_;     // in the order they woke
    std::vector<Rigidbody*> rigidbodies_;  // in the order they woke
    std::unordered_map<uint64_t, Collider*> byId_;
    std::vector<Body> bodies_;
    std::vector<std::size_t> moving_;  // the bodies with a Rigidbody, by index
    uint64_t nextColliderId_ = 1;
    std::vector<const Collider*> grouped_;  // colliders in a body at the last regroup
    std::vector<const Collider*> leftOut_;  // the others (switched off)
    bool changed_ = false;
};

}  // namespace hunt
