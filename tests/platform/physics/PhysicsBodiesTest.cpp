// Bodies of the physics world: falling and resting, kinematic and gravity switches, waking,
// removal, teleports and kinematic moves, damping, determinism.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "PhysicsFixture.h"

namespace hunt::test {
namespace {

// The shape that holds the falling body up. The landing tests run on both, because a solid box can
// push out a body that has sunk in, while a mesh is a surface with no inside.
enum class Ground { Box, Mesh };

class PhysicsGround : public PhysicsFixture, public ::testing::WithParamInterface<Ground> {
protected:
    // The expected heights in the tests below take the top of either ground to be at y = 0.
    BodyId addGround() { return GetParam() == Ground::Box ? addGroundBox() : addGroundMesh(); }
};

TEST_P(PhysicsGround, SphereFallsThenRestsOnGround) {
    ASSERT_TRUE(addGround());
    BodyId ball = addSphere({0.0f, 5.0f, 0.0f});
    ASSERT_TRUE(ball);

    // This is 25 steps of 0.02 s. Updating speed before position gives 5 - 9.81 · 0.0004 · 325 =
    // 3.72 m, so the tolerance of 0.06 around 3.75 takes in both that and the exact 3.77.
    stepFor(0.5f);
    // Free fall: 5 - g·t²/2 = 3.77 m after 0.5 s (the stepper lands a few cm lower).
    EXPECT_NEAR(world.position(ball).y, 3.75f, 0.06f);
    EXPECT_NEAR(world.linearVelocity(ball).y, -9.81f * 0.5f, 0.05f);

    float lowest = world.position(ball).y;
    // Another 3 s, of which the rest of the 4.5 m fall takes about half a second, so the ball has
    // time to settle. The lowest point is taken after each step because a short dip at the landing
    // would not show in the final pose.
    for (int i = 0; i < 150; ++i) {
        world.step();
        lowest = std::min(lowest, world.position(ball).y);
    }
    // Landing at about 9 m/s it may dip one step's travel (0.19 m) into the ground before the contact pushes back.
    EXPECT_GT(lowest, 0.5f - 0.19f) << "the ball sank into the ground";
    // At rest the centre is one radius above the ground. The checks on x and speed catch a ball
    // that drifts or keeps bouncing.
    EXPECT_NEAR(world.position(ball).y, 0.5f, 0.02f);
    EXPECT_NEAR(world.position(ball).x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(world.linearVelocity(ball)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsGround, ::testing::Values(Ground::Box, Ground::Mesh),
                         [](const auto& info) { return info.param == Ground::Box ? "Box" : "Mesh"; });

// A body landing on the ground at some speed, tumbling or not.
struct BoxLanding {
    const char* name;
    glm::vec3 half;      // box half extents, m
    float mass;          // kg
    float height;        // start height of its centre above the ground, m
    glm::vec3 velocity;  // at the start, m/s
    glm::vec3 spin;      // at the start, rad/s
    float maxSpin;       // rad/s, 0: free
    float lift;          // the box sits this far above the body's origin (a carcass's feet), m
};

// The tuple pairs a ground with a landing, so that a failure on the mesh alone can be told from
// one that also happens on the box.
class PhysicsBoxLanding : public PhysicsFixture,
                          public ::testing::WithParamInterface<std::tuple<Ground, BoxLanding>> {};

// A thin surface (the triangles of a terrain) holds what lands on it as a solid box does: a rifle
// shell of 2 x 2 x 6 cm moves several times its own thickness in one step at 5 m/s.
TEST_P(PhysicsBoxLanding, ABoxLandsOnTheGroundAndRestsOnItsTop) {
    const auto& [ground, c] = GetParam();
    ASSERT_TRUE(ground == Ground::Box ? addGroundBox() : addGroundMesh());
    BodyDef def;
    // The height goes to the body's origin, and the collider offset below raises the box above it.
    // CarcassAt8 has its origin at 1.0 m and its box centre at 1.5 m, which leaves the lower face
    // 1.0 m above the ground.
    def.position = {0.3f, c.height, -0.2f};
    def.mass = c.mass;
    def.maxAngularSpeed = c.maxSpin;
    def.linearDamping = 0.2f;
    def.colliders.push_back(ColliderDef::box(c.half));
    def.colliders.back().offset = {0, c.lift, 0};
    const BodyId box = world.createBody(def);
    ASSERT_TRUE(box);
    world.setLinearVelocity(box, c.velocity);
    world.setAngularVelocity(box, c.spin);

    // Both are half extents, so the full thickness of the box is twice the thinnest.
    const float longest = std::max({c.half.x, c.half.y, c.half.z});
    const float thinnest = std::min({c.half.x, c.half.y, c.half.z});
    // Follows the centre of the box rather than the body's origin. The lift has to turn with the
    // body: once a carcass has toppled, its centre is beside the origin and no longer above it.
    auto centre = [&] { return world.position(box) + world.rotation(box) * glm::vec3(0, c.lift, 0); };
    // The start height counts too. SunkPastItsMiddle begins at -0.03 and may go no lower than
    // -0.05, so it has almost no room to sink before it is pushed out.
    float lowest = centre().y;
    for (int i = 0; i < 150; ++i) {
        world.step();
        lowest = std::min(lowest, centre().y);
    }
    // Half of a half extent is a quarter of the thickness. For the shell that is 5 mm, though at
    // 12 m/s it travels 0.24 m in a step, twelve times its own thickness, so a contact found one
    // step late would fail here.
    EXPECT_GT(lowest, -0.5f * thinnest) << "it sank into the ground by more than a quarter of its thickness";
    const glm::vec3 rest = centre();
    // The box may end up on any of its sides, so its resting centre is only bounded: above the
    // surface, and no higher than the longest half extent plus 1 cm. For the shell that means
    // between 0 and 0.04 m.
    EXPECT_GT(rest.y, 0.0f) << "fell through the ground";
    EXPECT_LT(rest.y, longest + 0.01f) << "not lying on the ground";
    EXPECT_LT(glm::length(world.linearVelocity(box)), 0.05f) << "still moving at y = " << rest.y;
}

// Combine crosses the two grounds with the seven landings, which gives 14 tests.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBoxLanding,
    ::testing::Combine(
        ::testing::Values(Ground::Box, Ground::Mesh),
        ::testing::Values(
            BoxLanding{"ShellDropped", {0.01f, 0.01f, 0.03f}, 0.02f, 1.2f, {0, 0, 0}, {0, 0, 0}, 0, 0},
            BoxLanding{"ShellAt5", {0.01f, 0.01f, 0.03f}, 0.02f, 0.5f, {1.5f, -5, 0.5f}, {0, 0, 0}, 0, 0},
            BoxLanding{"ShellTumblingAt5", {0.01f, 0.01f, 0.03f}, 0.02f, 0.5f, {1.5f, -5, 0.5f}, {4, 2, 5}, 7, 0},
            BoxLanding{"ShellAt12", {0.01f, 0.01f, 0.03f}, 0.02f, 1.0f, {0, -12, 0}, {0, 0, 0}, 0, 0},
            // Its centre starts below the top: the ground pushes it up and out, never down through.
            BoxLanding{"SunkPastItsMiddle", {0.1f, 0.1f, 0.1f}, 1.0f, -0.03f, {0, 0, 0}, {0, 0, 0}, 0, 0},
            BoxLanding{"Crate", {0.5f, 0.5f, 0.5f}, 50.0f, 3.0f, {0, 0, 0}, {0, 0, 0}, 0, 0},
            BoxLanding{"CarcassAt8", {0.4f, 0.5f, 1.1f}, 120.0f, 1.0f, {1, -8, 0}, {0.5f, 0, 1}, 0, 0.5f})),
    [](const auto& info) {
        // Joins both names, as in MeshShellAt12, since test names within a suite must be unique
        // and each landing appears once per ground.
        return std::string(std::get<0>(info.param) == Ground::Box ? "Box" : "Mesh") + std::get<1>(info.param).name;
    });

using PhysicsBodies = PhysicsFixture;

// Takes one ball through falling, frozen, hovering and falling again. Each stage starts from the
// state the one before it left, so the order of the switches matters.
TEST_F(PhysicsBodies, KinematicFreezesAndGravityOffKeepsItHovering) {
    addGroundBox();
    BodyId ball = addSphere({0.0f, 5.0f, 0.0f});
    stepFor(0.5f);
    // Makes sure the ball is really moving, at about -4.9 m/s, before it is frozen; otherwise the
    // checks for standing still would prove nothing.
    ASSERT_LT(world.linearVelocity(ball).y, -4.0f);

    world.setKinematic(ball, true);
    EXPECT_TRUE(world.isKinematic(ball));
    // Read after the switch and compared exactly below, because a kinematic body that is given no
    // move must not shift even by a rounding error.
    glm::vec3 frozen = world.position(ball);
    stepFor(1.0f);
    EXPECT_EQ(world.position(ball), frozen);
    EXPECT_EQ(world.linearVelocity(ball), glm::vec3(0.0f));

    // Both switches come before the next step, so gravity never gets to act on the freed ball. The
    // speed it had before the freeze must not come back either: at 4.9 m/s it would be metres away
    // after one second.
    world.setUseGravity(ball, false);
    world.setKinematic(ball, false);
    EXPECT_FALSE(world.isKinematic(ball));
    stepFor(1.0f);
    EXPECT_NEAR(glm::length(world.position(ball) - frozen), 0.0f, 1e-4f) << "it should hover where it stopped";

    // Gravity back on: it falls again and lands on the ground rather than passing through it.
    world.setUseGravity(ball, true);
    // From about 3.7 m the ball lands in roughly 0.8 s, and the rest of the time lets it settle.
    stepFor(3.0f);
    EXPECT_NEAR(world.position(ball).y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, GravityOffAtCreationFloatsAndOnMakesItFall) {
    BodyDef def;
    def.position = {0.0f, 3.0f, 0.0f};
    def.mass = 2.0f;
    def.useGravity = false;
    def.colliders.push_back(ColliderDef::sphere(0.5f));
    BodyId ball = world.createBody(def);
    // The ball hangs still for a whole second, long enough that it might count as resting. Turning
    // gravity on must set it moving even so.
    stepFor(1.0f);
    EXPECT_FLOAT_EQ(world.position(ball).y, 3.0f);
    world.setUseGravity(ball, true);
    // Free fall covers about 1.2 m in half a second, which takes the ball from 3 m to roughly 1.8
    // m, below the limit of 2.
    stepFor(0.5f);
    EXPECT_LT(world.position(ball).y, 2.0f);
}

// A resting body falls asleep; each of these changes must wake it.
struct SupportChange {
    std::string name;
    // A plain function pointer, so the lambdas below cannot capture anything and get the world and
    // both bodies as arguments.
    void (*apply)(PhysicsWorld& world, BodyId ground, BodyId box);
    bool fallsDown;  // false: it rises
};

class PhysicsWaking : public PhysicsFixture, public ::testing::WithParamInterface<SupportChange> {};

// The box starts in its resting place and is left alone until it sleeps. Then one change is made
// that does not touch the box itself, and its height half a second later shows whether it woke.
TEST_P(PhysicsWaking, SleepingBodyReactsWhenItsSupportChanges) {
    BodyId ground = addGroundBox();
    BodyId box = addBox({0.0f, 0.5f, 0.0f});
    stepFor(4.0f);
    // Without this the test could pass for the wrong reason: a box that is still awake would fall
    // anyway.
    ASSERT_TRUE(world.isSleeping(box)) << "the box should have come to rest and slept";
    float resting = world.position(box).y;

    GetParam().apply(world, ground, box);
    // Half a second of free motion covers about 1.2 m up or down, well past the margin of 0.5 m.
    stepFor(0.5f);
    if (GetParam().fallsDown) EXPECT_LT(world.position(box).y, resting - 0.5f);
    else EXPECT_GT(world.position(box).y, resting + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsWaking,
    ::testing::Values(
        SupportChange{"GroundRemoved", [](PhysicsWorld& w, BodyId g, BodyId) { w.removeBody(g); }, true},
        SupportChange{"GroundTeleportedAway",
                      [](PhysicsWorld& w, BodyId g, BodyId) { w.setPosition(g, {0.0f, -10.0f, 0.0f}); }, true},
        SupportChange{"WorldGravityUp", [](PhysicsWorld& w, BodyId, BodyId) { w.setGravity({0.0f, 9.81f, 0.0f}); },
                      false},
        SupportChange{"GroundMadeKinematicThenMovedAway",
                      [](PhysicsWorld& w, BodyId g, BodyId) {
                          // The switch alone leaves the support where it was. It is the move after
                          // it, with no step in between, that takes the ground away.
                          w.setKinematic(g, true);
                          w.setPosition(g, {0.0f, -10.0f, 0.0f});
                      },
                      true}),
    [](const auto& info) { return info.param.name; });

// An id must not come to mean another body once its slot is used again. The test removes a body,
// puts a new one in the same slot and then goes on using the old id.
TEST_F(PhysicsBodies, RemovedIdStaysDeadAndItsSlotsNewBodyIgnoresIt) {
    // Mass 0 makes the box static, so it stays in the path of the rays. The last two arguments are
    // the collider id and the owner, which tell this body from its successor.
    BodyId first = addBox({5.0f, 0.0f, 0.0f}, 0.0f, glm::vec3(0.5f), 7, 42);
    ASSERT_TRUE(world.contains(first));
    EXPECT_EQ(world.owner(first), 42u);
    EXPECT_EQ(world.bodyCount(), 1u);

    EXPECT_TRUE(world.removeBody(first));
    EXPECT_FALSE(world.contains(first));
    // Removing a body twice is harmless and is reported as false.
    EXPECT_FALSE(world.removeBody(first));
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_TRUE(world.rayCastAll({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}).empty());

    BodyId second = addBox({5.0f, 0.0f, 0.0f}, 0.0f, glm::vec3(0.5f), 8, 43);
    EXPECT_EQ(second.index, first.index) << "the slot should be reused";
    // With equal indices, something besides the index has to differ between the two ids, or the
    // old one would pass for the new body.
    EXPECT_NE(second, first);
    EXPECT_FALSE(world.contains(first));
    // A dead id reports owner 0, not the 43 of the body now in its slot.
    EXPECT_EQ(world.owner(first), 0u);

    // Nothing done through the old id reaches the new body.
    world.setPosition(first, {50.0f, 0.0f, 0.0f});
    EXPECT_FALSE(world.removeBody(first));
    EXPECT_EQ(world.position(second), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_TRUE(world.contains(second));
    // The ray also checks that the new body is found where it was created, under its own collider
    // id, 8 and not 7.
    auto hit = world.rayCast({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, second);
    EXPECT_EQ(hit->colliderId, 8u);
}

// Both calls put the body exactly where asked, but only movePose counts as motion. The difference
// matters to whatever the body touches, which a move pushes along.
TEST_F(PhysicsBodies, KinematicMoveHasVelocityTeleportHasNone) {
    BodyDef def;
    def.kinematic = true;
    def.mass = 1.0f;
    def.colliders.push_back(ColliderDef::box(glm::vec3(0.5f)));
    BodyId mover = world.createBody(def);

    world.movePose(mover, {1.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.step();
    EXPECT_EQ(world.position(mover), glm::vec3(1.0f, 0.0f, 0.0f));
    // One metre in a step of 0.02 s is 50 m/s.
    EXPECT_NEAR(world.linearVelocity(mover).x, 1.0f / PhysicsWorld::kFixedStep, 0.01f);

    // Taken as motion, this jump of 2 m would read as 100 m/s. The 50 m/s of the earlier move has
    // to be gone as well.
    world.setPosition(mover, {3.0f, 0.0f, 0.0f});
    world.step();
    EXPECT_EQ(world.position(mover), glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::length(world.linearVelocity(mover)), 0.0f, 1e-4f);
}

TEST_F(PhysicsBodies, MovingKinematicBodyPushesDynamicOne) {
    // There is no ground here, so without gravity the push is the one thing that moves the crate.
    world.setGravity(glm::vec3(0.0f));
    BodyDef def;
    def.kinematic = true;
    def.colliders.push_back(ColliderDef::box({0.5f, 1.0f, 1.0f}));
    BodyId pusher = world.createBody(def);
    BodyId crate = addBox({2.0f, 0.0f, 0.0f});
    // A new target goes in before each step, 0.04 m further on, which makes 2 m/s. The pusher's
    // front face travels from x = 0.5 to 2.5, through the place where the crate stood.
    for (int i = 1; i <= 50; ++i) world.movePose(pusher, {i * 0.04f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0)), world.step();
    EXPECT_GT(world.position(crate).x, 2.2f);
    EXPECT_GT(world.linearVelocity(crate).x, 1.0f);
}

TEST_F(PhysicsBodies, KinematicBodiesIgnoreGravityAndForces) {
    BodyDef def;
    def.kinematic = true;
    def.mass = 5.0f;
    def.position = {0.0f, 10.0f, 0.0f};
    def.colliders.push_back(ColliderDef::sphere(0.5f));
    BodyId body = world.createBody(def);
    // On a dynamic body of 5 kg this impulse would mean 200 m/s, so the exact position check below
    // would notice any part of it.
    world.addForce(body, {0.0f, 1000.0f, 0.0f}, ForceMode::Impulse);
    stepFor(1.0f);
    EXPECT_EQ(world.position(body), glm::vec3(0.0f, 10.0f, 0.0f));
    // The mass is kept while the body is kinematic.
    EXPECT_FLOAT_EQ(world.mass(body), 5.0f);
}

struct DampingCase {
    std::string name;
    // True puts the damping on the linear velocity, false on the angular.
    bool linear;
    float damping;
};

class PhysicsDamping : public WeightlessFixture, public ::testing::WithParamInterface<DampingCase> {};

TEST_P(PhysicsDamping, SlowsByTheStatedFactorPerStep) {
    const DampingCase& c = GetParam();
    BodyId body = addBox({0.0f, 0.0f, 0.0f});
    // The other kind of damping is set to 0, so a mix-up of the two arguments leaves the speed at
    // 10 and fails.
    world.setDamping(body, c.linear ? c.damping : 0.0f, c.linear ? 0.0f : c.damping);
    if (c.linear) world.setLinearVelocity(body, {10.0f, 0.0f, 0.0f});
    else world.setAngularVelocity(body, {0.0f, 10.0f, 0.0f});
    stepFor(1.0f);
    // Each of the 50 steps divides the speed by 1 + 0.02 · damping. A damping of 5 gives 10 /
    // 1.1^50 = 0.085, while a smooth exponential would give 0.067, which is outside the tolerance.
    float expected = 10.0f / std::pow(1.0f + PhysicsWorld::kFixedStep * c.damping, 50.0f);
    float speed = c.linear ? world.linearVelocity(body).x : world.angularVelocity(body).y;
    EXPECT_NEAR(speed, expected, 0.01f * expected + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsDamping,
                         ::testing::Values(DampingCase{"LinearNone", true, 0.0f}, DampingCase{"LinearOne", true, 1.0f},
                                           DampingCase{"LinearFive", true, 5.0f},
                                           DampingCase{"AngularTwo", false, 2.0f}),
                         [](const auto& info) { return info.param.name; });

// The same calls in the same order give bit-identical poses.
TEST(PhysicsDeterminism, TwoIdenticalWorldsStayIdentical) {
    // Builds a world of its own on each call, so the two runs share no bodies, ids or contacts.
    auto run = [] {
        PhysicsWorld world;
        BodyDef ground;
        ground.position = {0.0f, -0.5f, 0.0f};
        ground.colliders.push_back(ColliderDef::box({20.0f, 0.5f, 20.0f}));
        world.createBody(ground);
        std::vector<BodyId> bodies;
        // Mixed masses, tilts and shapes stacked closely above each other make many contacts,
        // where a change in the order of solving would soon show in the poses.
        for (int i = 0; i < 12; ++i) {
            BodyDef def;
            def.mass = 1.0f + i;
            def.position = {0.3f * i, 1.0f + 1.1f * i, 0.1f * i};
            def.rotation = glm::angleAxis(0.2f * i, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
            def.colliders.push_back(i % 2 ? ColliderDef::sphere(0.4f) : ColliderDef::capsule(0.3f, 1.2f));
            bodies.push_back(world.createBody(def));
        }
        for (int s = 0; s < 200; ++s) {
            // An impulse in the middle of the run covers forces as well. Body 3 is a sphere of
            // mass 4, so it gains 12.5 m/s.
            if (s == 20) world.addForce(bodies[3], {50.0f, 0.0f, 0.0f}, ForceMode::Impulse);
            world.step();
        }
        std::vector<float> state;
        for (BodyId b : bodies) {
            glm::vec3 p = world.position(b);
            glm::quat q = world.rotation(b);
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    std::vector<float> a = run();
    std::vector<float> b = run();
    // Comparing the vectors uses plain float equality with no tolerance, so the smallest drift in
    // any of the 84 values fails.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace hunt::test
