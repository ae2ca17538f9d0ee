// Ray casts, sphere sweeps and contacts.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace hunt::test {
namespace {

// glm's constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Keeps the order of the hits, so comparing the result with a list checks which colliders were
// struck and their sorting in one go.
std::vector<uint64_t> colliderIds(const std::vector<RayHit>& hits) {
    std::vector<uint64_t> ids;
    for (const RayHit& h : hits) ids.push_back(h.colliderId);
    return ids;
}

// Three 1 m boxes along X at x = 2, 5 and 8 (y = 1), made out of order so that sorting matters.
class PhysicsThreeBoxes : public PhysicsFixture {
protected:
    void SetUp() override {
        // Mass 0 keeps the boxes static. Owners 1, 2 and 3 follow the boxes along X, not the order
        // of creation, so tests can derive the expected owner from the hit's index.
        boxAt8 = addBox({8.0f, 1.0f, 0.0f}, 0.0f, glm::vec3(0.5f), 303, 3);
        boxAt2 = addBox({2.0f, 1.0f, 0.0f}, 0.0f, glm::vec3(0.5f), 301, 1);
        boxAt5 = addBox({5.0f, 1.0f, 0.0f}, 0.0f, glm::vec3(0.5f), 302, 2);
    }
    BodyId boxAt2, boxAt5, boxAt8;
};

TEST_F(PhysicsThreeBoxes, RayReportsEveryBoxNearestFirst) {
    std::vector<RayHit> hits = world.rayCastAll({0.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(colliderIds(hits), (std::vector<uint64_t>{301, 302, 303}));
    const BodyId bodies[] = {boxAt2, boxAt5, boxAt8};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The near faces lie half a metre before the centres, at x = 1.5, 4.5 and 7.5. The ray
        // starts at x = 0, so the same number serves as distance and as point.x.
        float face = 1.5f + 3.0f * i;
        EXPECT_EQ(hits[i].body, bodies[i]);
        EXPECT_EQ(hits[i].owner, uint64_t(i + 1));
        EXPECT_FALSE(hits[i].trigger);
        EXPECT_NEAR(hits[i].distance, face, 1e-3f);
        EXPECT_NEAR(hits[i].point.x, face, 1e-3f);
        EXPECT_NEAR(hits[i].point.y, 1.0f, 1e-5f);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-4f);
    }
}

TEST_F(PhysicsThreeBoxes, RayTheOtherWayReportsThemInReverse) {
    std::vector<RayHit> hits = world.rayCastAll({10.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(colliderIds(hits), (std::vector<uint64_t>{303, 302, 301}));
    ASSERT_EQ(hits.size(), 3u);
    // The far box ends at x = 8.5, which is 10 - 8.5 = 1.5 m from the start, and the face struck
    // now looks toward +X.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, 1.0f, 1e-4f);
}

TEST_F(PhysicsThreeBoxes, RayStopsAtItsEnd) {
    // An end at x = 6 lies past the near faces at 1.5 and 4.5 but short of 7.5; the next ray ends
    // at 1, before the first face.
    EXPECT_EQ(colliderIds(world.rayCastAll({0.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.0f})), (std::vector<uint64_t>{301, 302}));
    EXPECT_TRUE(world.rayCastAll({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}).empty());
    // Starts in the gap between the second box, which ends at 5.5, and the third, so the boxes
    // behind the start must not count.
    auto nearest = world.rayCast({6.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->colliderId, 303u);
}

TEST_F(PhysicsThreeBoxes, SphereSweepTouchesEveryBoxNearestFirst) {
    std::vector<RayHit> hits = world.sphereCastAll({0.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f}, 0.5f);
    EXPECT_EQ(colliderIds(hits), (std::vector<uint64_t>{301, 302, 303}));
    ASSERT_EQ(hits.size(), 3u);
    // Distance is how far the sphere's centre travels: it stops one radius before the face, at 1.5
    // - 0.5 = 1.0. The point lies on the box itself, so it stays at 1.5.
    EXPECT_NEAR(hits[0].distance, 1.0f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hits[1].distance, 4.0f, 0.02f);
    // Passing beside the boxes within the radius still touches them; farther out it does not.
    EXPECT_EQ(world.sphereCastAll({0.0f, 1.0f, 0.9f}, {10.0f, 1.0f, 0.9f}, 0.5f).size(), 3u);
    // The boxes reach z = 0.5. A sphere centred at z = 0.9 reaches in to 0.4 and touches, while
    // one at 1.1 reaches only 0.6 and leaves a 0.1 m gap.
    EXPECT_TRUE(world.sphereCastAll({0.0f, 1.0f, 1.1f}, {10.0f, 1.0f, 1.1f}, 0.5f).empty());
}

TEST_F(PhysicsThreeBoxes, SweepStartingInsideABoxSkipsIt) {
    // The sphere of radius 0.3 starts wholly inside box 301, which must be left out rather than
    // reported at distance 0.
    std::vector<RayHit> hits = world.sphereCastAll({2.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f}, 0.3f);
    EXPECT_EQ(colliderIds(hits), (std::vector<uint64_t>{302, 303}));
}

// A stag-like body: a capsule trunk lying along Z, a sphere head, and a trigger hit zone.
class PhysicsStag : public PhysicsFixture {
protected:
    static constexpr uint64_t kTrunk = 11, kHead = 12, kZone = 13;

    void SetUp() override {
        addGroundBox();
        BodyDef def;
        def.kinematic = true;
        def.owner = 77;
        ColliderDef trunk = ColliderDef::capsule(0.4f, 2.0f, kTrunk);
        trunk.offset = {0.0f, 1.0f, 0.0f};
        // The quarter turn about X swings the capsule's long axis from Y onto Z.
        trunk.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        ColliderDef head = ColliderDef::sphere(0.3f, kHead);
        // With radius 0.3 the head's top is at y = 2.1 and its sides at x = ±0.3; the expected hit
        // points rest on these numbers.
        head.offset = {0.0f, 1.8f, 1.2f};
        // Slightly larger than the trunk on every side, so a ray from outside enters the zone
        // first, at x = -0.6 against -0.4 for the trunk.
        ColliderDef zone = ColliderDef::box({0.6f, 0.6f, 1.1f}, kZone);
        zone.offset = {0.0f, 1.0f, 0.0f};
        zone.trigger = true;
        // The order here sets the index that setColliderPose takes: trunk 0, head 1, zone 2.
        def.colliders = {trunk, head, zone};
        stag = world.createBody(def);
        // A fatal failure in SetUp keeps the test body from running with an invalid stag.
        ASSERT_TRUE(stag);
    }
    BodyId stag;
};

struct StagRay {
    std::string name;
    glm::vec3 from, to;
    bool hitTriggers;
    std::vector<uint64_t> ids;
    // Where the nearest hit lands; later hits are checked only by id and body.
    glm::vec3 firstPoint;
};

class PhysicsStagRays : public PhysicsStag, public ::testing::WithParamInterface<StagRay> {};

TEST_P(PhysicsStagRays, EachHitNamesTheColliderStruck) {
    const StagRay& r = GetParam();
    std::vector<RayHit> hits = world.rayCastAll(r.from, r.to, r.hitTriggers);
    EXPECT_EQ(colliderIds(hits), r.ids);
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(glm::length(hits[0].point - r.firstPoint), 0.0f, 2e-3f);
    for (const RayHit& h : hits) {
        // The ground is another body with no owner set, so the stag's expectations do not apply to
        // it.
        if (h.colliderId == kGroundCollider) continue;
        EXPECT_EQ(h.body, stag);
        EXPECT_EQ(h.owner, 77u);
        EXPECT_EQ(h.trigger, h.colliderId == kZone);
    }
}

// The ray across the head runs at y = 1.8, above the zone's top at 1.6, so it meets the head alone
// even with triggers on. The ray down at z = 1.2 passes beyond the zone's end at 1.1 and the
// trunk's tip at 1.0, which leaves the head and the ground.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsStagRays,
    ::testing::Values(
        StagRay{"AcrossTheHead", {-5, 1.8f, 1.2f}, {5, 1.8f, 1.2f}, true, {12}, {-0.3f, 1.8f, 1.2f}},
        StagRay{"AcrossTheTrunkThroughTheZone", {-5, 1, 0}, {5, 1, 0}, true, {13, 11}, {-0.6f, 1, 0}},
        StagRay{"AcrossTheTrunkSkippingTriggers", {-5, 1, 0}, {5, 1, 0}, false, {11}, {-0.4f, 1, 0}},
        // The capsule is 2 m tip to tip, so its tip is 1 m from its centre.
        StagRay{"AlongTheTrunkToItsTip", {0, 1, -5}, {0, 1, 5}, false, {11}, {0, 1, -1.0f}},
        StagRay{"DownOntoTheHeadThenGround", {0, 5, 1.2f}, {0, -1, 1.2f}, true, {12, PhysicsFixture::kGroundCollider},
                {0, 2.1f, 1.2f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsStag, CollidersTurnAndMoveWithTheBodyAtOnce) {
    // A quarter turn about Y carries the head from +Z to +X; no step is needed for rays to see it.
    world.setPose(stag, {10.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // The head's offset (0, 1.8, 1.2) turns into (1.2, 1.8, 0) and the body adds 10 to x. The ray
    // ends at y = 1.85, just above the head's centre, so it can strike only the upper part of the
    // head.
    auto head = world.rayCast({11.2f, 5.0f, 0.0f}, {11.2f, 1.85f, 0.0f});
    ASSERT_TRUE(head);
    EXPECT_EQ(head->colliderId, kHead);
    EXPECT_NEAR(head->point.y, 2.1f, 2e-3f);
    EXPECT_FALSE(world.rayCast({0.0f, 5.0f, 1.2f}, {0.0f, 1.85f, 1.2f})) << "still found where it was";
    // The trigger zone now lies along X; the trunk's tip is 1 m from the centre.
    EXPECT_EQ(colliderIds(world.rayCastAll({5.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f})), (std::vector<uint64_t>{kZone, kTrunk}));

    // As with setPose, the rays see the new pose before any step has run.
    world.movePose(stag, {20.0f, 0.0f, 0.0f}, kNoTurn);
    auto moved = world.rayCast({20.0f, 5.0f, 1.2f}, {20.0f, 1.85f, 1.2f});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->colliderId, kHead);
}

TEST_F(PhysicsStag, MovedPartIsFoundWhereItWent) {
    // The head (collider 1 of the definition) lowers to graze; the trunk stays.
    world.setColliderPose(stag, 1, {0.0f, 0.5f, 1.6f}, kNoTurn);
    // The lowered head's top is at 0.5 + 0.3 = 0.8. The ray runs past the zone's end at z = 1.1
    // and stops at y = 0.1, so neither the zone nor the ground can be mistaken for the head.
    auto grazing = world.rayCast({0.0f, 5.0f, 1.6f}, {0.0f, 0.1f, 1.6f});
    ASSERT_TRUE(grazing);
    EXPECT_EQ(grazing->colliderId, kHead);
    EXPECT_NEAR(grazing->point.y, 0.8f, 2e-3f);
    EXPECT_FALSE(world.rayCast({-5.0f, 1.8f, 1.2f}, {5.0f, 1.8f, 1.2f})) << "the head is still where it was";
    // The trigger zone is collider 2 and its own compound's first child: it moves, the trunk does not.
    world.setColliderPose(stag, 2, {0.0f, 3.0f, 0.0f}, kNoTurn);
    EXPECT_EQ(colliderIds(world.rayCastAll({-5.0f, 1.0f, 0.0f}, {5.0f, 1.0f, 0.0f})), (std::vector<uint64_t>{kTrunk}));
    // The raised zone spans y = 2.4 to 3.6, clear of both the trunk and the ray at y = 1.
    EXPECT_EQ(colliderIds(world.rayCastAll({-5.0f, 3.0f, 0.0f}, {5.0f, 3.0f, 0.0f})), (std::vector<uint64_t>{kZone}));
}

using PhysicsQueries = PhysicsFixture;

// Terrain: a rock box (collider 901) first, then the ground mesh (900) of two triangles.
struct TerrainRay {
    std::string name;
    glm::vec3 from, to;
    uint64_t collider;
    glm::vec3 normal;
};

class PhysicsTerrainRays : public PhysicsFixture, public ::testing::WithParamInterface<TerrainRay> {};

TEST_P(PhysicsTerrainRays, HitNamesRockOrMeshWhicheverTriangle) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
    mesh->indices = {0, 2, 1, 0, 3, 2};  // x > z, then x < z
    BodyDef def;
    ColliderDef rock = ColliderDef::box(glm::vec3(1.0f), 901);
    rock.offset = {10.0f, 1.0f, 10.0f};
    // The mesh is the second collider on purpose of the check: a triangle number taken for a
    // collider index would name the rock for triangle 0.
    def.colliders = {rock, ColliderDef::triangles(mesh, 900)};
    BodyId terrain = world.createBody(def);

    const TerrainRay& r = GetParam();
    auto hit = world.rayCast(r.from, r.to);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, terrain);
    EXPECT_EQ(hit->colliderId, r.collider);
    EXPECT_NEAR(glm::length(hit->normal - r.normal), 0.0f, 1e-4f);
}

// The point (3, -4) has x > z and lies in the first triangle, (-3, 4) in the second. The rock's
// top at y = 2 is met before the mesh beneath it at y = 0.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTerrainRays,
    ::testing::Values(TerrainRay{"FirstTriangle", {3, 10, -4}, {3, -10, -4}, 900, {0, 1, 0}},
                      TerrainRay{"SecondTriangle", {-3, 10, 4}, {-3, -10, 4}, 900, {0, 1, 0}},
                      // From below the normal still faces the ray's start.
                      TerrainRay{"FromBelow", {-3, -10, 4}, {-3, 10, 4}, 900, {0, -1, 0}},
                      TerrainRay{"Rock", {10, 10, 10}, {10, -10, 10}, 901, {0, 1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsQueries, RaysFindAPushedBodyWhereEachStepLeftIt) {
    world.setGravity(glm::vec3(0.0f));
    BodyDef def;
    def.kinematic = true;
    def.colliders.push_back(ColliderDef::box({0.5f, 1.0f, 1.0f}));
    BodyId pusher = world.createBody(def);
    // The crate's near side is at x = 0.55 and the pusher's front at 0.5, so the first 0.2 m move
    // already drives the pusher into it.
    BodyId crate = addBox({1.05f, 0.0f, 0.0f}, 1.0f, glm::vec3(0.5f), 4);
    // The solver, not the crate's own velocity, moves it: Bullet's pre-step boxes miss that.
    for (int i = 1; i <= 20; ++i) {
        world.movePose(pusher, {i * 0.2f, 0.0f, 0.0f}, kNoTurn);
        world.step();
        // Only 0.05 m inside the crate's leading side, so bounds lagging behind by a step's push
        // of about 0.2 m would miss the ray.
        float leading = world.position(crate).x + 0.45f;
        auto hit = world.rayCast({leading, 5.0f, 0.0f}, {leading, -5.0f, 0.0f});
        ASSERT_TRUE(hit) << "step " << i << ", crate at " << world.position(crate).x;
        EXPECT_EQ(hit->body, crate);
    }
    // Guards against a pusher that slips through and leaves the crate near its start, where the
    // rays would still find it.
    EXPECT_GT(world.position(crate).x, 3.0f);
}

TEST_F(PhysicsQueries, TriggerCollidersTravelWithTheirBody) {
    BodyDef def;
    def.position = {0.0f, 100.0f, 0.0f};
    def.mass = 1.0f;
    ColliderDef zone = ColliderDef::sphere(1.0f, 21);
    zone.trigger = true;
    def.colliders = {ColliderDef::sphere(0.5f, 20), zone};
    BodyId ball = world.createBody(def);
    stepFor(1.0f);
    glm::vec3 p = world.position(ball);
    // The body must have fallen more than 4 m, so a zone of radius 1 left at the starting height
    // would be nowhere near the ray.
    ASSERT_LT(p.y, 96.0f);
    std::vector<RayHit> hits = world.rayCastAll(p - glm::vec3(5.0f, 0.0f, 0.0f), p + glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(colliderIds(hits), (std::vector<uint64_t>{21, 20}));
    ASSERT_EQ(hits.size(), 2u);
    // The ray starts 5 m from the centre and enters the zone at 5 - 1 = 4 m, then the solid sphere
    // at 4.5 m.
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
    EXPECT_TRUE(hits[0].trigger);
    EXPECT_TRUE(world.contacts().empty()) << "a body's trigger overlaps its own collider but never meets it";
}

TEST_F(PhysicsQueries, RestingBodyTouchesTheGround) {
    BodyId ground = addGroundBox();
    // The ball's underside starts 0.1 m above the ground, and one second is enough for it to drop
    // and settle.
    BodyId ball = addSphere({1.0f, 0.6f, 2.0f}, 1.0f, 0.5f, 5);
    EXPECT_TRUE(world.contacts().empty()) << "nothing is known before the first step";
    stepFor(1.0f);
    std::vector<Contact> contacts = world.contacts();
    ASSERT_EQ(contacts.size(), 1u);
    const Contact& c = contacts[0];
    // The ground was created first and is expected on the A side; the tests below read their
    // contacts in the same order.
    EXPECT_EQ(c.bodyA, ground);
    EXPECT_EQ(c.bodyB, ball);
    EXPECT_EQ(c.colliderA, kGroundCollider);
    EXPECT_EQ(c.colliderB, 5u);
    EXPECT_FALSE(c.trigger);
    EXPECT_NEAR(c.point.x, 1.0f, 0.01f);
    EXPECT_NEAR(c.point.y, 0.0f, 0.01f);
    EXPECT_NEAR(c.normal.y, -1.0f, 1e-3f) << "on the ball, pointing at the ground";
    EXPECT_LE(c.separation, 0.01f);
}

TEST_F(PhysicsQueries, BodyPassesThroughATriggerAndIsReportedInIt) {
    BodyId ground = addGroundBox();
    BodyDef zoneDef;
    zoneDef.position = {0.0f, 3.0f, 0.0f};
    ColliderDef zoneBox = ColliderDef::box({2.0f, 1.0f, 2.0f}, 50);
    zoneBox.trigger = true;
    zoneDef.colliders.push_back(zoneBox);
    BodyId zone = world.createBody(zoneDef);
    BodyId ball = addSphere({0.0f, 8.0f, 0.0f}, 1.0f, 0.5f, 6);

    bool seenInZone = false;
    // The zone spans y = 2 to 4 and the ball starts above it. The loop is long enough for the ball
    // to fall through and come to rest on the ground.
    for (int i = 0; i < 150; ++i) {
        world.step();
        for (const Contact& c : world.contacts()) {
            if (c.bodyA == zone || c.bodyB == zone) {
                EXPECT_TRUE(c.trigger);
                EXPECT_EQ(c.colliderA, 50u);
                EXPECT_EQ(c.colliderB, 6u);
                // Contacts come from the poses at the start of the step; the ball then moves on by
                // up to 0.25 m (12 m/s at the zone's foot).
                float y = world.position(ball).y;
                EXPECT_GT(y, 2.0f - 0.5f - 0.25f) << "reported below the zone";
                EXPECT_LT(y, 4.0f + 0.5f) << "reported above the zone";
                // Without this flag the test would pass even if the zone were never reported,
                // since the checks above would simply not run.
                seenInZone = true;
            }
            EXPECT_NE(c.bodyA, c.bodyB);
        }
    }
    EXPECT_TRUE(seenInZone);
    EXPECT_NEAR(world.position(ball).y, 0.5f, 0.02f) << "the trigger must not hold the ball up";
    std::vector<Contact> resting = world.contacts();
    // At rest the ball's top is at y = 1, a metre below the zone, so only the ground contact may
    // remain.
    ASSERT_EQ(resting.size(), 1u);
    EXPECT_EQ(resting[0].bodyA, ground);
}

TEST_F(PhysicsStag, OwnTriggerNeverTouchesOwnColliders) {
    world.setKinematic(stag, false);  // its mass is 0, so it turns static
    EXPECT_TRUE(world.isStatic(stag));
    // The ball starts with its underside at 1.8, above the zone's top at 1.6, and comes to rest on
    // the trunk's crest at 1.4. There it touches the trunk while still inside the zone, so one
    // contact list must show both.
    BodyId ball = addSphere({0.0f, 2.0f, -0.1f}, 1.0f, 0.2f, 8);  // drops onto the trunk through the zone
    stepFor(0.5f);
    bool zone = false, trunk = false;
    for (const Contact& c : world.contacts()) {
        // Trunk and zone overlap within the same body, so a pair made of the stag's own colliders
        // would be caught here.
        EXPECT_NE(c.bodyA, c.bodyB);
        if (c.bodyB == ball && c.colliderA == kZone) zone = true;
        if (c.bodyB == ball && c.colliderA == kTrunk) trunk = true;
    }
    EXPECT_TRUE(zone);
    EXPECT_TRUE(trunk);
}

}  // namespace
}  // namespace hunt::test
