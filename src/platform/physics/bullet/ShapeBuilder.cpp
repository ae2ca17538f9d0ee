// Turns collider definitions into Bullet compound shapes.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/BulletMath.h"

namespace hunt::bullet {

namespace {

// Bullet keeps a collision margin inside a box; a thin box needs a thinner one to keep its size.
constexpr float kBoxMargin = 0.04f;

// Makes one child shape at the definition's size, without its offset. A mesh also stores its data
// in the record, because the Bullet shape keeps pointing into it.
std::unique_ptr<btCollisionShape> makeShape(const ColliderDef& c, BodyRecord& record) {
    switch (c.shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(c.halfExtents));
            float smallest = std::min({c.halfExtents.x, c.halfExtents.y, c.halfExtents.z});
            // Half extents of 0.5 keep the 0.04 margin; a plate with a half thickness of 0.02 gets
            // 0.01.
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(c.radius);
        case ColliderShape::Capsule:
            // Bullet wants the straight part only: height 1.8 with radius 0.3 gives 1.2. A height
            // below two radii is cut to 0, which leaves a sphere.
            return std::make_unique<btCapsuleShape>(c.radius, std::max(0.0f, c.height - 2.0f * c.radius));
        case ColliderShape::Mesh: {
            // Sharing ownership first keeps the vertices and indices alive for the raw pointers
            // taken from them below.
            record.mesh = c.mesh;
            const TriangleMesh& m = *record.mesh;
            // Bullet reads the shared arrays in place; it never writes through these pointers.
            record.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.indices.size() / 3),
                reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data())), 3 * int(sizeof(uint32_t)),
                static_cast<int>(m.vertices.size()), const_cast<float*>(&m.vertices[0].x), int(sizeof(glm::vec3)));
            record.hasMesh = true;
            record.meshId = c.colliderId;
            return std::make_unique<btBvhTriangleMeshShape>(record.meshArray.get(), true);
        }
    }
    return nullptr;
}

}  // namespace

float bulletDamping(float damping, float dt) {
    if (damping <= 0.0f || dt <= 0.0f) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + dt·damping) for d. With dt 0.5 and damping 2, d = 1 - 2^-2 =
    // 0.75, and a step scales velocity by 0.25^0.5 = 0.5, the same as 1 / (1 + 1).
    return 1.0f - std::pow(1.0f + dt * damping, -1.0f / dt);
}

// Expects record.mass to be set already, since the inertia depends on it. The solid compound is
// made even when it stays empty, the trigger compound only at the first trigger.
void buildShapes(const BodyDef& def, BodyRecord& record) {
    record.solidShape = std::make_unique<btCompoundShape>(true, static_cast<int>(def.colliders.size()));
    for (const ColliderDef& c : def.colliders) {
        std::unique_ptr<btCollisionShape> shape = makeShape(c, record);
        btTransform local = toBt(c.offset, c.rotation);
        if (c.trigger) {
            if (!record.triggerShape) record.triggerShape = std::make_unique<btCompoundShape>();
            // The child count before the add is the index the new child will get. The id is pushed
            // in the same pass, so ids and children stay in step.
            record.placements.push_back({true, record.triggerShape->getNumChildShapes()});
            record.triggerShape->addChildShape(local, shape.get());
            record.triggerIds.push_back(c.colliderId);
        } else {
            record.placements.push_back({false, record.solidShape->getNumChildShapes()});
            record.solidShape->addChildShape(local, shape.get());
            record.solidIds.push_back(c.colliderId);
        }
        // The compounds hold raw pointers to their children, so parts must own the shapes for as
        // long.
        record.parts.push_back(std::move(shape));
    }

    record.localInertia = glm::vec3(0.0f);
    if (record.mass > 0.0f) {
        btVector3 inertia(0, 0, 0);
        if (record.solidShape->getNumChildShapes() > 0) {
            record.solidShape->calculateLocalInertia(record.mass, inertia);
        } else {
            // Trigger colliders only: spin like a 0.5 m ball.
            float i = 0.4f * record.mass * 0.25f;
            // 2/5·m·r² with r² = 0.25: a mass of 10 gives 1 about each axis. Zero inertia would
            // stop the body from being spun.
            inertia.setValue(i, i, i);
        }
        record.localInertia = toGlm(inertia);
    }
}

}  // namespace hunt::bullet
