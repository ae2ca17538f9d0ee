#pragma once
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace hunt::test {

// A world with helpers for the usual bodies. Ground is a 100 m square whose top is at y = 0.
class PhysicsFixture : public ::testing::Test {
public:
    static constexpr uint64_t kGroundCollider = 900;

protected:
    explicit PhysicsFixture(glm::vec3 gravity = PhysicsWorld::kDefaultGravity) : world(gravity) {}

    BodyId addGroundBox() {
        BodyDef def;
        def.position = {0.0f, -0.5f, 0.0f};
        def.colliders.push_back(ColliderDef::box({50.0f, 0.5f, 50.0f}, kGroundCollider));
        return world.createBody(def);
    }

    // The same square as two triangles; the mesh sits 1 m above the body origin.
    BodyId addGroundMesh() {
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->vertices = {{-50, 1, -50}, {50, 1, -50}, {50, 1, 50}, {-50, 1, 50}};
        mesh->indices = {0, 2, 1, 0, 3, 2};
        BodyDef def;
        def.position = {0.0f, -1.0f, 0.0f};
        def.colliders.push_back(ColliderDef::triangles(mesh, kGroundCollider));
        return world.createBody(def);
    }

    BodyId addSphere(glm::vec3 position, float mass = 1.0f, float radius = 0.5f, uint64_t collider = 1) {
        BodyDef def;
        def.position = position;
        def.mass = mass;
        def.colliders.push_back(ColliderDef::sphere(radius, collider));
        return world.createBody(def);
    }

    BodyId addBox(glm::vec3 position, float mass = 1.0f, glm::vec3 half = glm::vec3(0.5f), uint64_t collider = 1,
                  uint64_t owner = 0) {
        BodyDef def;
        def.position = position;
        def.mass = mass;
        def.owner = owner;
        def.angularDamping = 0.0f;
        def.colliders.push_back(ColliderDef::box(half, collider));
        return world.createBody(def);
    }

    // Whole fixed steps covering this many seconds.
    void stepFor(float seconds) {
        int steps = static_cast<int>(std::lround(seconds / PhysicsWorld::kFixedStep));
        for (int i = 0; i < steps; ++i) world.step();
    }

    PhysicsWorld world;
};

// The same helpers in a world without gravity, for forces and spins.
class WeightlessFixture : public PhysicsFixture {
protected:
    WeightlessFixture() : PhysicsFixture(glm::vec3(0.0f)) {}
};

}  // namespace hunt::test
