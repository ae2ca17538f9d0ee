// Rigidbody and collider components in a running engine: bodies follow the scene, objects follow bodies.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestScenes.h"

namespace hunt::test {
namespace {

// Keeps the text of log events and drops all others, so a test can check both the wording and how
// often something was logged.
struct LogLines : EventSink {
    std::vector<std::string> lines;
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name != "log") return;
        // std::get throws if the text field holds anything but a string, which would fail the test
        // instead of hiding the line.
        for (const EventField& f : fields)
            if (f.key == "text") lines.push_back(std::get<std::string>(f.value));
    }
};

class PhysicsComponents : public ::testing::Test {
protected:
    PhysicsComponents() {
        // The registry is a single shared instance, while this constructor runs anew for each
        // test, so the types are registered repeatedly.
        registerPhysicsTypes(TypeRegistry::instance());
        physics = engine.addSystem(std::make_unique<PhysicsSystem>());
        engine.addSink(&log);
    }
    // Members are destroyed in reverse order, so the log goes before the engine. Without this the
    // engine would be left with a pointer to a dead sink during its own destruction.
    ~PhysicsComponents() override { engine.removeSink(&log); }

    // The position is relative to the parent if there is one, and it is set before the caller adds
    // any component.
    GameObject* object(const std::string& name, vec3 localPosition, GameObject* parent = nullptr) {
        GameObject* o = engine.scene().create(name, parent);
        o->transform().setLocalPosition(localPosition);
        return o;
    }
    // A collider size is the full extent, unlike the half extents of ColliderDef::box, so a height
    // of 1 around y = -0.5 puts the top at y = 0. With no Rigidbody the ground is static.
    GameObject* ground() {
        GameObject* g = object("Ground", {0.0f, -0.5f, 0.0f});
        g->addComponent<BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        return g;
    }
    // Frames of one fixed step each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(PhysicsWorld::kFixedStep);
    }

    Engine engine;
    // Owned by the engine, so it is valid for as long as the engine is.
    PhysicsSystem* physics = nullptr;
    LogLines log;
};

struct Landing {
    std::string name;
    vec3 parentPosition;
    vec3 parentScale;  // (1,1,1): no parent
    float restingY;    // world height of the ball's centre at rest
};

// The same ball lands at the root, under a moved parent and under a scaled one, so poses have to
// be converted correctly between local and world space in both directions.
class PhysicsLanding : public PhysicsComponents, public ::testing::WithParamInterface<Landing> {};

TEST_P(PhysicsLanding, BallObjectFallsAndRestsOnTheGround) {
    const Landing& c = GetParam();
    ground();
    GameObject* parent = nullptr;
    // Either value can call for a parent: UnderAMovedParent has a scale of 1 and still needs one.
    if (c.parentScale != vec3(1.0f) || c.parentPosition != vec3(0.0f)) {
        parent = object("Herd", c.parentPosition);
        parent->transform().setLocalScale(c.parentScale);
    }
    // The position is local, so the ball starts at (10, 7, -3) under the moved parent and at (0,
    // 10, 0) under the scaled one.
    GameObject* ball = object("Ball", {0.0f, 5.0f, 0.0f}, parent);
    ball->addComponent<SphereCollider>();
    ball->addComponent<Rigidbody>();
    const vec3 start = ball->transform().position();

    // Half a second of free fall is about 1.2 m in world units, whatever the parent's scale.
    frames(25);
    EXPECT_LT(ball->transform().position().y, start.y - 0.9f) << "the object should follow the falling body";
    // Makes 3 s in all. The longest fall, from 10 down to 1 under the scaled parent, takes about
    // 1.4 s.
    frames(125);
    vec3 rest = ball->transform().position();
    EXPECT_NEAR(rest.y, c.restingY, 0.02f);
    EXPECT_NEAR(rest.x, start.x, 1e-3f);
    EXPECT_NEAR(rest.z, start.z, 1e-3f);
    // Writing the pose back must not count as a move in code, or the body could never sleep.
    frames(150);
    EXPECT_TRUE(ball->getComponent<Rigidbody>()->isSleeping());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsLanding,
    ::testing::Values(Landing{"AtTheRoot", vec3(0.0f), vec3(1.0f), 0.5f},
                      Landing{"UnderAMovedParent", {10.0f, 2.0f, -3.0f}, vec3(1.0f), 0.5f},
                      // Twice the size: the sphere's radius is 1.
                      Landing{"UnderAScaledParent", vec3(0.0f), vec3(2.0f), 1.0f}),
    [](const auto& info) { return info.param.name; });

// The root has a Rigidbody but no collider of its own, so without the child's sphere it would fall
// through the ground. It comes to rest with its origin at 1 + 0.5 = 1.5.
TEST_F(PhysicsComponents, ChildCollidersMoveWithTheParentsRigidbody) {
    ground();
    GameObject* root = object("Crate", {0.0f, 5.0f, 0.0f});
    Rigidbody* rb = root->addComponent<Rigidbody>();
    GameObject* foot = object("Foot", {0.0f, -1.0f, 0.0f}, root);
    foot->addComponent<SphereCollider>();
    frames(150);
    EXPECT_NEAR(root->transform().position().y, 1.5f, 0.03f) << "the foot one unit below should carry it";
    RaycastHit hit;
    // The ray runs at the height of the foot's centre. The hit must name the child that holds the
    // collider, but the Rigidbody of the parent.
    ASSERT_TRUE(Physics::raycast({-5.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.gameObject, foot);
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(PhysicsComponents, KinematicStagMadeDynamicIsPushedAtOnce) {
    ground();
    GameObject* stag = object("Stag", {0.0f, 0.0f, 0.0f});
    auto* trunk = stag->addComponent<CapsuleCollider>();
    trunk->center = {0.0f, 1.0f, 0.0f};
    trunk->radius = 0.4f;
    Rigidbody* rb = stag->addComponent<Rigidbody>();
    rb->mass = 100.0f;
    rb->isKinematic = true;
    // Lets the stag exist in the world as a kinematic body first, so that the switch below changes
    // a body already in use.
    frames(20);
    EXPECT_EQ(stag->transform().position(), vec3(0.0f)) << "kinematic: gravity does not move it";

    // The shot that kills it: made dynamic and pushed in the same breath.
    rb->isKinematic = false;
    // Clearing isKinematic is a mere field write, and a kinematic body ignores impulses. The push
    // therefore has to bring the body up to date first, or it would be lost.
    rb->addForce({0.0f, 0.0f, 500.0f}, ForceMode::Impulse);
    // 500 / 100 kg = 5 m/s, and it can be read before any frame has run.
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-3f);
    // At 5 m/s the stag covers about 1 m in 0.2 s, so the limit of 0.5 m leaves room for losses.
    frames(10);
    EXPECT_GT(stag->transform().position().z, 0.5f);
}

// Fields are plain members that are written directly, so the system has to notice the new values
// by itself. Each change is made to the same falling ball, and its speed shows whether the value
// arrived.
TEST_F(PhysicsComponents, FieldChangesTakeEffectAtTheNextStep) {
    GameObject* ball = object("Ball", {0.0f, 50.0f, 0.0f});
    ball->addComponent<SphereCollider>();
    Rigidbody* rb = ball->addComponent<Rigidbody>();
    // After 0.2 s the speed is about -1.96 m/s.
    frames(10);
    const float falling = rb->velocity().y;
    ASSERT_LT(falling, -1.5f);
    rb->useGravity = false;
    frames(10);
    EXPECT_NEAR(rb->velocity().y, falling, 1e-4f) << "without gravity it keeps its speed";
    // A new size rebuilds the body, which keeps its speed.
    ball->getComponent<SphereCollider>()->radius = 2.0f;
    frames(1);
    EXPECT_NEAR(rb->velocity().y, falling, 1e-4f);
    rb->drag = 5.0f;
    // Ten steps with a drag of 5 divide the speed by 1.1^10 = 2.6, so about 39 % is left. The
    // speed is negative, so being greater than half of it means falling more slowly.
    frames(10);
    EXPECT_GT(rb->velocity().y, falling * 0.5f) << "drag should have slowed it";
}

// A one-off torque as hard as the rifle's on a spent shell: the spin is cut to maxAngularVelocity
// (7 rad/s unless content says otherwise) in the same step, a new value holds from the next step,
// and 0 leaves the spin free.
TEST_F(PhysicsComponents, SpinIsCutToMaxAngularVelocityAfterEachStep) {
    GameObject* shell = object("Shell", {0.0f, 50.0f, 0.0f});
    shell->addComponent<BoxCollider>()->size = {0.02f, 0.02f, 0.06f};
    Rigidbody* rb = shell->addComponent<Rigidbody>();
    rb->mass = 0.02f;
    // With no drag the limit is the one thing that can lower the spin, and the 3 and 500 rad/s set
    // below should hold.
    rb->angularDrag = 0;
    rb->useGravity = false;
    EXPECT_EQ(rb->maxAngularVelocity, 7.0f);
    rb->addTorque({0.0f, 1800.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-3f);
    // Set well under the limit of 7, to show that the limit cuts the spin and does not impose a
    // value.
    rb->setAngularVelocity({0.0f, 0.0f, 3.0f});
    frames(1);
    EXPECT_NEAR(rb->angularVelocity().z, 3.0f, 1e-3f) << "a slower spin is left alone";
    // The shell is still turning at 3 rad/s, so the lower limit has something to cut without a new
    // torque.
    rb->maxAngularVelocity = 2;
    frames(1);
    EXPECT_NEAR(rb->angularVelocity().z, 2.0f, 1e-3f);
    rb->maxAngularVelocity = 0;
    rb->setAngularVelocity({0.0f, 0.0f, 500.0f});
    frames(1);
    EXPECT_NEAR(rb->angularVelocity().z, 500.0f, 0.5f);
}

// Scenery without a Rigidbody changed in code: the next fixed step gives the world its new place,
// size or absence, however many other static bodies there are.
TEST_F(PhysicsComponents, StaticSceneryChangedInCodeIsInPlaceAfterTheNextStep) {
    // The trees stand from x = 200 on, far from the rays. They are there to make the rock one of
    // many static bodies, so a change to it has to be picked out among them.
    for (int i = 0; i < 100; ++i) object("Tree" + std::to_string(i), {200.0f + i, 0.0f, 0.0f})->addComponent<BoxCollider>();
    GameObject* yard = object("Yard", {0.0f, 0.0f, 0.0f});
    GameObject* rock = object("Rock", {0.0f, 1.0f, 10.0f}, yard);
    BoxCollider* box = rock->addComponent<BoxCollider>();
    frames(1);
    // Casts a ray straight down from y = 50 and looks for the rock among all the hits. The result
    // is the height of its top, or -1 if the ray misses it.
    auto hitAt = [&](float x, float z) {
        for (const RaycastHit& h : Physics::raycastAll({x, 50.0f, z}, {0.0f, -1.0f, 0.0f}))
            if (h.gameObject == rock) return h.point.y;
        return -1.0f;
    };
    ASSERT_NEAR(hitAt(0, 10), 1.5f, 1e-4f);
    // The changes add up: each case starts from what the earlier ones left, so their order is part
    // of the expected numbers. After "grown" the top is at 1 + 3/2 = 2.5, after "scaled" at 1 + 2
    // · 3/2 = 4, and "re-centred" adds 2 · 1 to make 6.
    const struct {
        const char* what;
        std::function<void()> change;
        float x, z, top;  // where a ray down finds the rock's top afterwards (-1: nowhere)
    } cases[] = {
        {"moved", [&] { rock->transform().setPosition({0.0f, 1.0f, 20.0f}); }, 0, 20, 1.5f},
        {"its parent moved", [&] { yard->transform().setLocalPosition({5.0f, 0.0f, 0.0f}); }, 5, 20, 1.5f},
        {"grown", [&] { box->size = {1.0f, 3.0f, 1.0f}; }, 5, 20, 2.5f},
        {"scaled", [&] { rock->transform().setLocalScale({1.0f, 2.0f, 1.0f}); }, 5, 20, 4.0f},
        {"re-centred", [&] { box->center = {0.0f, 1.0f, 0.0f}; }, 5, 20, 6.0f},
        {"disabled", [&] { box->enabled = false; }, 5, 20, -1.0f},
    };
    for (const auto& c : cases) {
        c.change();
        // One frame is all a change gets before it is checked.
        frames(1);
        EXPECT_NEAR(hitAt(c.x, c.z), c.top, 1e-4f) << c.what;
    }
}

// A kinematic stag whose two colliders sit on child objects and belong to the Rigidbody at the
// root. It runs no frames, so each test decides whether the world has been stepped before its
// first ray.
class PhysicsStagObject : public PhysicsComponents {
protected:
    void SetUp() override {
        stag = object("Stag", {0.0f, 0.0f, 0.0f});
        rb = stag->addComponent<Rigidbody>();
        rb->isKinematic = true;
        body = object("Body", {0.0f, 1.0f, 0.0f}, stag);
        // Turns the capsule's long axis from Y to Z, so the trunk lies level through the object's
        // own rotation.
        body->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(1.0f, 0.0f, 0.0f)));
        trunk = body->addComponent<CapsuleCollider>();
        trunk->radius = 0.4f;
        head = object("Head", {0.0f, 1.8f, 1.2f}, stag);
        skull = head->addComponent<SphereCollider>();
        skull->radius = 0.3f;
    }
    // Gives the objects in the order of the hits, one entry per hit, so an object found twice
    // would be listed twice.
    std::vector<GameObject*> struck(vec3 from, vec3 direction) {
        std::vector<GameObject*> out;
        for (const RaycastHit& h : Physics::raycastAll(from, direction)) out.push_back(h.gameObject);
        return out;
    }
    GameObject *stag = nullptr, *body = nullptr, *head = nullptr;
    Rigidbody* rb = nullptr;
    CapsuleCollider* trunk = nullptr;
    SphereCollider* skull = nullptr;
};

TEST_F(PhysicsStagObject, RayNamesTheColliderItsObjectAndRigidbody) {
    // The direction is two units long on purpose. The distance must still come out in world units,
    // 5 - 0.3 = 4.7, and not scaled by that length. No frame has run yet, so the ray itself must
    // see to it that the new bodies are there.
    std::vector<RaycastHit> hits = Physics::raycastAll({-5.0f, 1.8f, 1.2f}, {2.0f, 0.0f, 0.0f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, skull);
    EXPECT_EQ(hits[0].gameObject, head);
    EXPECT_EQ(hits[0].rigidbody, rb);
    EXPECT_NEAR(hits[0].distance, 4.7f, 2e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    // Along the trunk, which its child object turned to lie along Z: the tip is 1 unit out.
    RaycastHit hit;
    // At y = 1 the ray passes under the head, whose lowest point is at 1.8 - 0.3 = 1.5.
    ASSERT_TRUE(Physics::raycast({0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider, trunk);
    EXPECT_NEAR(hit.point.z, -1.0f, 2e-3f);
    // The same ray, cut off at 3.5, while the tip of the trunk is 4 units away.
    EXPECT_FALSE(Physics::raycast({0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit, 3.5f)) << "beyond the reach";
}

// After the first frame none runs until the end of the test, so each ray has to take account of
// the change just made, without waiting for a fixed step.
TEST_F(PhysicsStagObject, RaysSeeCodeMovesRemovalsAndSwitchesAtOnce) {
    // Puts the bodies into the world at their old place, so that a ray could find a stale one
    // there.
    frames(1);
    // Navigation moves it between fixed steps.
    stag->transform().setPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(struck({5.0f, 1.8f, 1.2f}, {1.0f, 0.0f, 0.0f}), std::vector<GameObject*>{head});
    // This ray passes the old place at x = 0 as well as the new one at x = 10. A collider left
    // behind would make two hits.
    EXPECT_TRUE(struck({-5.0f, 1.8f, 1.2f}, {1.0f, 0.0f, 0.0f}).size() == 1u) << "found once, at the new place only";

    trunk->enabled = false;
    EXPECT_TRUE(struck({10.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}).empty());
    trunk->enabled = true;
    // Switching the collider back on must work as promptly as switching it off.
    EXPECT_EQ(struck({10.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}), std::vector<GameObject*>{body});

    // A destroyed object must vanish from the rays at once, before any frame has cleaned up after
    // it.
    GameObject::destroy(head);
    EXPECT_TRUE(struck({5.0f, 1.8f, 1.2f}, {1.0f, 0.0f, 0.0f}).empty());
    body->setActive(false);
    EXPECT_TRUE(struck({10.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}).empty());
    // Lets the fixed steps deal with the removals too.
    frames(2);
    EXPECT_EQ(physics->world().bodyCount(), 1u) << "the stag's body stays, with no colliders";
}

// The id from prepare serves as the test for a rebuild: the same id means the same body, a new id
// means it was made again. Animation moves the head all the time, so a rebuild for each move would
// be costly.
TEST_F(PhysicsStagObject, AnimatedHeadMovesWithoutRebuildingTheBody) {
    frames(1);
    BodyId before = physics->prepare(*rb);
    head->transform().setLocalPosition({0.0f, 0.5f, 1.6f});  // grazing
    RaycastHit hit;
    // The ray comes down at the head's new z. The top of the skull is at 0.5 + 0.3 = 0.8.
    ASSERT_TRUE(Physics::raycast({0.0f, 5.0f, 1.6f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, skull);
    EXPECT_NEAR(hit.point.y, 0.8f, 2e-3f);
    // The steps must not rebuild the body for the move either.
    frames(3);
    EXPECT_EQ(physics->prepare(*rb), before);
    // A new size does rebuild it.
    skull->radius = 0.5f;
    // No frame runs after the change of radius, so it is the ray that applies it: the top rises to
    // 0.5 + 0.5 = 1.0.
    ASSERT_TRUE(Physics::raycast({0.0f, 5.0f, 1.6f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 2e-3f);
    EXPECT_NE(physics->prepare(*rb), before);
}

TEST_F(PhysicsComponents, CollidersGrowWithTheObjectsScale) {
    GameObject* crate = object("Crate", {0.0f, 0.0f, 0.0f});
    crate->transform().setLocalScale({2.0f, 1.0f, 3.0f});
    auto* box = crate->addComponent<BoxCollider>();
    box->center = {0.5f, 0.0f, 0.0f};  // one unit right once scaled
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    // The scale applies to the centre and to the size: the centre lies at 0.5 · 2 = 1 and half the
    // width is 1, so the left face is at x = 0.
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
    ASSERT_TRUE(Physics::raycast({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, hit));
    // Half of the scaled depth, 3 / 2.
    EXPECT_NEAR(hit.point.z, -1.5f, 1e-3f);
}

TEST_F(PhysicsComponents, BadSizeIsLoggedOnceAndTheRestStays) {
    GameObject* rock = object("Rock", {0.0f, 0.0f, 0.0f});
    // The bad collider sits on a child, so the message has to give the path from the root to be of
    // use.
    object("Moss", {0.0f, 0.0f, 0.0f}, rock)->addComponent<SphereCollider>()->radius = -1.0f;
    rock->addComponent<BoxCollider>();
    // The radius stays bad through all five frames, and still there may be one line and not five.
    frames(5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "physics: SphereCollider on \"Rock/Moss\": radius must be above 0, got -1; the collider is left out");
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    // The box on the parent object must work as if the bad sphere were not there.
    EXPECT_EQ(hit.gameObject, rock);
}

// Sets the fields by name, as content does, and checks the result by ray casts, so a field that is
// registered but tied to the wrong member would show.
TEST_F(PhysicsComponents, ContentSetsFieldsThroughTheRegistry) {
    const TypeInfo* info = TypeRegistry::instance().find("BoxCollider");
    ASSERT_NE(info, nullptr);
    GameObject* wall = object("Wall", {0.0f, 0.0f, 0.0f});
    auto* box = wall->addComponent<BoxCollider>();
    info->field("size")->set(*box, Value(vec3(4.0f, 1.0f, 1.0f)));
    info->field("center")->set(*box, Value(vec3(0.0f, 0.0f, 0.0f)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    // A width of 4 around x = 0 puts the near face at -2.
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f);
    // Every collider kind names its surface, and a ray cast tells it.
    for (const char* kind : {"BoxCollider", "SphereCollider", "CapsuleCollider"})
        EXPECT_NE(TypeRegistry::instance().find(kind)->field("surface"), nullptr) << kind;
    info->field("surface")->set(*box, Value(std::string("rock")));
    ASSERT_TRUE(Physics::raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    // The hit points to the component itself, so the new surface can be read without a frame in
    // between.
    EXPECT_EQ(hit.collider->surface, "rock");
    info->field("isTrigger")->set(*box, Value(true));
    frames(1);  // static scenery edited in code takes effect at the next fixed step
    // The last argument leaves triggers out of the cast, so the ray passes through the box.
    EXPECT_FALSE(Physics::raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, Physics::kMaxDistance, false));
    info->field("enabled")->set(*box, Value(false));
    // Unlike the change before it, this one is expected to show with no frame in between.
    EXPECT_FALSE(Physics::raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));

    const TypeInfo* rbInfo = TypeRegistry::instance().find("Rigidbody");
    ASSERT_NE(rbInfo, nullptr);
    auto* rb = wall->addComponent<Rigidbody>();
    rbInfo->field("isKinematic")->set(*rb, Value(true));
    // The value is a double while the field is a float, so setting it has to convert.
    rbInfo->field("mass")->set(*rb, Value(3.0));
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FLOAT_EQ(rb->mass, 3.0f);
}

TEST_F(PhysicsComponents, EachSceneStartsWithAnEmptyWorld) {
    TestScenes scenes;
    scenes.add(0, "Field", [this](Engine&) {
        ground();
        // Without a Rigidbody the ball is static and has a body of its own, which with the ground
        // makes the two counted below.
        object("Ball", {0.0f, 3.0f, 0.0f})->addComponent<SphereCollider>();
    });
    scenes.add(1, "Meadow", [this](Engine&) { object("Post", {0.0f, 0.0f, 0.0f})->addComponent<BoxCollider>(); });
    scenes.install(engine);
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow(0, error)) << error;
    frames(1);
    EXPECT_EQ(physics->world().bodyCount(), 2u);
    // Changed so that the next scene has something to undo: gravity belongs to the world and must
    // go back to its default along with the bodies.
    Physics::setGravity({0.0f, -1.0f, 0.0f});

    // A request, unlike loadSceneNow, is carried out by the frames that follow, so the bodies are
    // counted after them.
    engine.requestScene(1);
    frames(2);
    EXPECT_EQ(physics->world().bodyCount(), 1u);
    EXPECT_EQ(Physics::gravity(), PhysicsWorld::kDefaultGravity);
    RaycastHit hit;
    // The new scene's post must also be found by rays, with nothing of the old scene in front of
    // it.
    ASSERT_TRUE(Physics::raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Post");
}

}  // namespace
}  // namespace hunt::test
