#pragma once
// One slot of a PhysicsWorld: the Bullet objects of a body and what the game asked of it.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/vec3.hpp>

#include "platform/physics/BodyDef.h"
#include "platform/physics/TriangleMesh.h"

namespace hunt::bullet {

// Which Bullet object of a body a collision object is (kept in its user index 2).
enum ObjectKind : int { kSolidObject = 0, kTriggerObject = 1 };

// Broadphase groups. Solid and trigger objects of static bodies never test against static solids.
enum FilterGroup : int {
    kDynamicGroup = 1 << 0,
    kStaticGroup = 1 << 1,
    kKinematicGroup = 1 << 2,
    kStaticTriggerGroup = 1 << 3,
    kMovingTriggerGroup = 1 << 4,
    kTriggerGroups = kStaticTriggerGroup | kMovingTriggerGroup,
    kAllGroups = kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroups,
};

enum class BodyMode { Static, Kinematic, Dynamic };

struct BodyRecord {
    uint32_t generation = 1;
    bool live = false;
    uint64_t owner = 0;
    float mass = 0.0f;  // as defined; kept while kinematic
    bool kinematic = false;
    bool useGravity = true;
    float linearDamping = 0.0f;   // ours, per second (see BodyDef)
    float angularDamping = 0.0f;
    float maxAngularSpeed = 0.0f;  // rad/s; 0 leaves the spin free (see BodyDef)
    glm::vec3 localInertia{0.0f};  // for `mass`, about the body's origin

    // Owned in this order so that each is destroyed after everything that points into it.
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of the two compounds
    std::unique_ptr<btCompoundShape> solidShape;           // never null; may have no children
    std::unique_ptr<btCompoundShape> triggerShape;         // null without trigger colliders
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionObject> triggers;  // follows `rigid`; null without trigger colliders

    std::vector<uint64_t> solidIds;    // collider id per child of solidShape
    std::vector<uint64_t> triggerIds;  // collider id per child of triggerShape
    // Per BodyDef collider, in order: which compound holds it and as which child.
    struct Placement {
        bool trigger;
        int child;
    };
    std::vector<Placement> placements;
    bool hasMesh = false;              // one solid child is a triangle mesh...
    uint64_t meshId = 0;               // ...with this collider id

    BodyMode mode() const {
        if (kinematic) return BodyMode::Kinematic;
        return mass > 0.0f ? BodyMode::Dynamic : BodyMode::Static;
    }
};

// Fills the record's shapes, ids and inertia from a definition that has no problem.
void buildShapes(const BodyDef& def, BodyRecord& record);

}  // namespace hunt::bullet
