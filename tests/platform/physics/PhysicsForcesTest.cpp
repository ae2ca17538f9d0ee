// Forces and torques on bodies, in a world without gravity.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace hunt::test {
namespace {

// The expected values in both case tables are built from this step, so they stay right if the
// fixed step changes length.
constexpr float kDt = PhysicsWorld::kFixedStep;

// The tolerance holds for each axis on its own, so a failure names the axis that is off.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ForceCase {
    std::string name;
    ForceMode mode;
    float mass;
    glm::vec3 force;
    // Force gives force × kDt / mass, Acceleration drops the mass, Impulse drops kDt, and
    // VelocityChange drops both. An impulse of -10 on 5 kg gives -2 m/s whatever the step length.
    glm::vec3 velocityAfterOneStep;
};

class PhysicsForces : public WeightlessFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForces, OneOffForceMovesBodyItsWayAndOnlyOnce) {
    const ForceCase& c = GetParam();
    BodyId body = addBox({0.0f, 0.0f, 0.0f}, c.mass);
    world.addForce(body, c.force, c.mode);
    world.step();
    expectNear(world.linearVelocity(body), c.velocityAfterOneStep, 1e-4f);
    // The body starts at the origin, so its position is also its displacement; the dot product
    // checks only the direction, not how far it went.
    glm::vec3 moved = world.position(body);
    EXPECT_GT(glm::dot(moved, c.force), 0.0f) << "it should move the way it was pushed";

    // The push is over: the velocity holds and no spin was added.
    stepFor(0.5f);
    // A force applied again in later steps, or speed lost to damping, would show up here.
    expectNear(world.linearVelocity(body), c.velocityAfterOneStep, 1e-4f);
    expectNear(world.angularVelocity(body), glm::vec3(0.0f), 1e-5f);
}

// The generator turns each name into part of a test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsForces,
    ::testing::Values(
        ForceCase{"ForceAlongX", ForceMode::Force, 2.0f, {100.0f, 0.0f, 0.0f}, {100.0f * kDt / 2.0f, 0.0f, 0.0f}},
        ForceCase{"ForceSlanted", ForceMode::Force, 4.0f, {0.0f, 20.0f, -40.0f}, {0.0f, 20.0f * kDt / 4.0f, -40.0f * kDt / 4.0f}},
        ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 8.0f, {0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 50.0f * kDt}},
        ForceCase{"ImpulseDividedByMass", ForceMode::Impulse, 5.0f, {-10.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}},
        ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 3.0f, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}}),
    [](const auto& info) { return info.param.name; });

using PhysicsPushes = WeightlessFixture;

TEST_F(PhysicsPushes, SetMassChangesTheResponse) {
    BodyId body = addBox({0.0f, 0.0f, 0.0f}, 1.0f);
    world.setMass(body, 4.0f);
    EXPECT_FLOAT_EQ(world.mass(body), 4.0f);
    world.addForce(body, {8.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // The impulse shows in the velocity without a step. 8 / 4 = 2 m/s, where the old mass of 1
    // would have given 8.
    EXPECT_NEAR(world.linearVelocity(body).x, 2.0f, 1e-5f);
}

TEST_F(PhysicsPushes, StaticBodiesIgnoreForces) {
    // A mass of 0 makes the box static. The comparisons below are exact because even a tiny drift
    // would be wrong.
    BodyId wall = addBox({0.0f, 0.0f, 0.0f}, 0.0f);
    world.addForce(wall, {1000.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    world.addTorque(wall, {0.0f, 1000.0f, 0.0f}, ForceMode::Impulse);
    stepFor(0.2f);
    EXPECT_EQ(world.position(wall), glm::vec3(0.0f));
    EXPECT_EQ(world.rotation(wall), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsPushes, ForceAtTheTopEdgeAlsoTipsTheBody) {
    BodyId body = addBox({0.0f, 0.0f, 0.0f}, 1.0f);
    // With the body at the origin, this point is the same whether it is taken in world space or
    // relative to the body, so the test does not tell the two apart.
    world.addForceAtPosition(body, {1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(world.linearVelocity(body).x, 1.0f, 1e-5f);
    // arm × push = (0, 0.5, 0) × (1, 0, 0) points down -Z.
    EXPECT_LT(world.angularVelocity(body).z, -0.5f);
    // Arm and push both lie in the XY plane, so their cross product has no X or Y part.
    EXPECT_NEAR(world.angularVelocity(body).x, 0.0f, 1e-5f);
    EXPECT_NEAR(world.angularVelocity(body).y, 0.0f, 1e-5f);
}

// A 1 m cube of mass m has inertia m/6 about each axis.
struct TorqueCase {
    std::string name;
    ForceMode mode;
    float mass;
    glm::vec3 torque;
    // For Impulse this is torque / (mass / 6): 0.5 on 3 kg has inertia 0.5 and gives 1 rad/s.
    // Force also multiplies by kDt; Acceleration and VelocityChange leave the inertia out.
    glm::vec3 spinAfterOneStep;  // rad/s
};

class PhysicsTorques : public WeightlessFixture, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(PhysicsTorques, OneOffTorqueSpinsBodyAboutItsAxis) {
    const TorqueCase& c = GetParam();
    BodyId body = addBox({0.0f, 0.0f, 0.0f}, c.mass);
    world.addTorque(body, c.torque, c.mode);
    world.step();
    expectNear(world.angularVelocity(body), c.spinAfterOneStep, 1e-4f);
    expectNear(world.linearVelocity(body), glm::vec3(0.0f), 1e-6f);

    stepFor(0.5f);
    expectNear(world.angularVelocity(body), c.spinAfterOneStep, 1e-3f);
    glm::quat q = world.rotation(body);
    float spin = glm::length(c.spinAfterOneStep);
    // The 26 counts the single step above plus the 25 that stepFor(0.5f) makes at a 0.02 s step,
    // so it must change if the fixed step does. The fastest case turns about 0.74 rad, far from
    // where the angle would wrap.
    EXPECT_NEAR(glm::angle(q), spin * 26 * kDt, 0.02f);
    // Normalizing needs a spin other than zero, so a case without torque cannot be added to this
    // table.
    expectNear(glm::axis(q), glm::normalize(c.spinAfterOneStep), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTorques,
    ::testing::Values(
        TorqueCase{"ForceAboutY", ForceMode::Force, 1.0f, {0.0f, 1.0f, 0.0f}, {0.0f, 6.0f * kDt, 0.0f}},
        TorqueCase{"ForceAboutMinusX", ForceMode::Force, 2.0f, {-2.0f, 0.0f, 0.0f}, {-6.0f * kDt, 0.0f, 0.0f}},
        TorqueCase{"ImpulseAboutZ", ForceMode::Impulse, 3.0f, {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}},
        TorqueCase{"AccelerationIgnoresInertia", ForceMode::Acceleration, 10.0f, {0.0f, 30.0f, 0.0f},
                   {0.0f, 30.0f * kDt, 0.0f}},
        TorqueCase{"VelocityChangeSlanted", ForceMode::VelocityChange, 7.0f, {1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hunt::test
