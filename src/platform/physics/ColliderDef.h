#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/TriangleMesh.h"

namespace hunt {

// One collider of a body: a shape placed in the body's frame. Set only what differs.
struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 halfExtents{0.5f};  // box: metres, each above 0
    float radius = 0.5f;          // sphere and capsule: metres, above 0
    float height = 2.0f;          // capsule: metres tip to tip along local Y; below 2·radius counts as 2·radius
    std::shared_ptr<const TriangleMesh> mesh;  // mesh: the triangles (required for ColliderShape::Mesh)
    glm::vec3 offset{0.0f};                    // position in the body's frame, metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // orientation in the body's frame
    bool trigger = false;     // overlaps are reported as contacts but push nothing; not for meshes
    uint64_t colliderId = 0;  // reported by ray hits, sweeps and contacts to name the collider struck

    // Empty when the collider can be built; otherwise what is wrong with its shape or placement.
    // (Whether the body may carry it, as for meshes, is BodyDef::problem's business.)
    std::string problem() const;

    // A box of these half extents (metres).
    static ColliderDef box(glm::vec3 halfExtents, uint64_t colliderId = 0);
    // A sphere of this radius (metres).
    static ColliderDef sphere(float radius, uint64_t colliderId = 0);
    // A capsule along local Y: radius and tip-to-tip height (metres).
    static ColliderDef capsule(float radius, float height, uint64_t colliderId = 0);
    // A triangle mesh (terrain); the body must have mass 0. Each triangle is solid from its front,
    // the side its normal (v1 - v0) x (v2 - v0) faces: what sinks into it is pushed out that way.
    static ColliderDef triangles(std::shared_ptr<const TriangleMesh> mesh, uint64_t colliderId = 0);
};

}  // namespace hunt
