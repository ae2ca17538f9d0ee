/*
 * Checks how long objects, handles, component fields and statics last, then how transforms combine
 * and how the seeded random generator behaves. The Lifetime fixture gives each test a fresh engine
 * and a sink that collects "destroy" events. Removal and scene loading take two steps: a request
 * is made, and the flush during a later engine.frame() completes it, so many tests check both
 * before and after a frame. The type registry and Holder's static are shared by the whole process
 * and outlive any one engine.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "support/TestScenes.h"

using namespace hunt;

namespace {

// Pairs a static with an ordinary field, so that one scene load can show which of the two
// survives.
struct Holder : Behaviour {
    static int32_t counter;  // a static: outlives scene loads
    int32_t value = 7;       // a field: fresh on every load
    static void reflect(Reflect<Holder>& r) { r.field("value", &Holder::value).staticField("counter", &Holder::counter); }
};
int32_t Holder::counter = 0;

struct DestroyEvents : EventSink {
    std::vector<std::string> names;
    void event(std::string_view name, std::span<const EventField> fields) override {
        // Reads the first field by position, so the object's name has to stay first in the
        // "destroy" event.
        if (name == "destroy") names.push_back(std::get<std::string>(fields[0].value));
    }
};

struct Lifetime : ::testing::Test {
    Engine engine;
    DestroyEvents events;
    void SetUp() override {
        TypeRegistry::instance().add<Holder>("Holder");
        engine.addSink(&events);
    }
    // Frame 0 adds no time, so after n frames the clock stands at (n - 1)/60 seconds.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
};

}  // namespace

TEST_F(Lifetime, HandleReadsGoneAtOnceAndSlotsNeverAlias) {
    GameObject* a = engine.scene().create("A");
    a->setTag("Enemy");
    ObjectRef ref = a->ref();
    // Copied now because a must not be followed once the flush has freed the object.
    const uint64_t idA = a->id();
    GameObject::destroy(a);
    // No frame has run yet: the handle, the name lookup and the tag count must all drop the object
    // at the request itself.
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(GameObject::find("A"), nullptr);
    EXPECT_EQ(engine.scene().countWithTag("Enemy"), 0u);
    frames(1);  // the flush frees the slot
    GameObject* b = engine.scene().create("B");
    // Reuse of the slot is what gives the next check its meaning, since the old handle now points
    // at an occupied slot and must still read as gone.
    EXPECT_EQ(b->ref().slot(), ref.slot()) << "the freed slot is reused";
    EXPECT_FALSE(ref.alive()) << "but the old handle never answers for the new object";
    EXPECT_NE(b->id(), idA) << "ids are never given twice";
    EXPECT_EQ(events.names, std::vector<std::string>{"A"});
}

TEST_F(Lifetime, RemovingAParentTakesItsChildren) {
    GameObject* parent = engine.scene().create("Parent");
    GameObject* child = engine.scene().create("Child", parent);
    GameObject* grandchild = engine.scene().create("Grandchild", child);
    // Handles are taken before the removal, as the raw pointers may not be used after it.
    ObjectRef c = child->ref(), g = grandchild->ref();
    GameObject::destroy(parent);
    EXPECT_FALSE(c.alive());
    EXPECT_FALSE(g.alive());
    frames(1);
    EXPECT_EQ(engine.scene().size(), 0u);
}

TEST_F(Lifetime, DelayedRemovalKeepsTheFirstDueTime) {
    GameObject* stag = engine.scene().create("Stag");
    ObjectRef ref = stag->ref();
    GameObject::destroy(stag, 1.0f);  // due at t = 1.0
    frames(30);                       // frames 0..29
    // Asked at t = 29/60, about 0.483, this would be due near 5.48 if it replaced the first
    // request; the object must still go at 1.0.
    GameObject::destroy(stag, 5.0f);  // asked again later: never postpones
    frames(30);                       // frames 30..59: t = 0.983
    EXPECT_TRUE(ref.alive());
    frames(1);                        // frame 60: t = 1.0
    EXPECT_FALSE(ref.alive());
}

TEST_F(Lifetime, FindsSeeActiveObjectsOnly) {
    GameObject* panel = engine.scene().create("Panel");
    GameObject* button = engine.scene().create("Button", panel);
    button->setTag("Enemy");
    EXPECT_EQ(GameObject::find("Button"), button);
    EXPECT_EQ(GameObject::find("Panel/Button"), button);
    panel->setActive(false);
    EXPECT_EQ(GameObject::find("Button"), nullptr);
    // The full path fails too, since naming the inactive parent does not get round the check.
    EXPECT_EQ(GameObject::find("Panel/Button"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Enemy"), nullptr);
    // Switching the parent off leaves the child's own flag alone, which is why switching the
    // parent on again is enough to bring the button back.
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(button->activeInHierarchy());
    panel->setActive(true);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Enemy").size(), 1u);
    // Lookup must follow a rename at once, dropping the old name as well as finding the new one.
    button->setName("Renamed");
    EXPECT_EQ(GameObject::find("Button"), nullptr);
    EXPECT_EQ(GameObject::find("Renamed"), button);
}

TEST_F(Lifetime, SceneLoadResetsComponentsAndKeepsStatics) {
    test::TestScenes scenes;
    scenes.add(0, "First", [](Engine& e) { e.scene().create("Keeper")->addComponent<Holder>(); });
    // The second scene makes an object of the same name and type, so the value 7 found later can
    // only come from a fresh component, not the one set to 99.
    scenes.add(1, "Second", [](Engine& e) { e.scene().create("Keeper")->addComponent<Holder>(); });
    scenes.install(engine);
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow(0, error));
    frames(1);
    Holder* h = GameObject::find("Keeper")->getComponent<Holder>();
    // All three differ from their starting values (7, 0 and 1), so a reset of any of them would be
    // noticed.
    h->value = 99;
    Holder::counter = 5;
    Time::setTimeScale(0.5f);
    // Taken as a handle because h and its object are gone once the second scene is in.
    ObjectRef old = h->gameObject()->ref();
    SceneManager::loadScene(1);
    EXPECT_TRUE(old.alive()) << "a load swaps in at the flush, not at the request";
    frames(1);
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(GameObject::find("Keeper")->getComponent<Holder>()->value, 7);
    EXPECT_EQ(Holder::counter, 5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::setTimeScale(1);
    // Statics return to their initial values only through this explicit call; it also stops the 5
    // from leaking into later tests.
    TypeRegistry::instance().resetStatics();
    EXPECT_EQ(Holder::counter, 0);
    EXPECT_TRUE(events.names.empty()) << "a scene load reports no removals";
}

TEST(Transform, HierarchyMovesAndTurnsTheWorldPose) {
    Engine engine;
    GameObject* parent = engine.scene().create("P");
    GameObject* child = engine.scene().create("C", parent);
    parent->transform().setLocalPosition({10, 0, 0});
    // A quarter turn about Y carries the child's local (0,0,1) to (1,0,0); adding the parent's
    // (10,0,0) gives the world position (11,0,0).
    parent->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
    child->transform().setLocalPosition({0, 0, 1});
    const vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Sets a world position, so the parent's move and turn have to be undone to find the local
    // one; storing the zeros as local would leave the child at x = 10.
    child->transform().setPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child->transform().position()), 0, 1e-5);
    // An object counts as part of itself and of every object above it, never of one beside it.
    GameObject* grandchild = engine.scene().create("G", child);
    GameObject* other = engine.scene().create("X");
    EXPECT_TRUE(grandchild->transform().isChildOf(parent));
    EXPECT_TRUE(child->transform().isChildOf(child));
    EXPECT_FALSE(parent->transform().isChildOf(child));
    EXPECT_FALSE(grandchild->transform().isChildOf(other));
    EXPECT_FALSE(grandchild->transform().isChildOf(nullptr));

    GameObject* o = engine.scene().create("O");
    o->transform().lookAt({0, 0, -5});
    EXPECT_NEAR(o->transform().forward().z, -1, 1e-5);
    o->transform().setLocalPosition({5, 0, 0});
    // The same turn direction as above: a quarter turn about Y takes (5,0,0) to (0,0,-5).
    o->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_NEAR(o->transform().position().z, -5, 1e-4);
    // Clears the rotation left by the earlier steps, so that the 45 degrees are measured from
    // zero.
    o->transform().setRotation(eulerToQuat({0, 0, 0}));
    o->transform().rotate({0, 1, 0}, 45);
    EXPECT_NEAR(o->transform().eulerAngles().y, 45, 1e-3);
}

// The change mark rises for every kind of move of an object or any parent, and only then.
TEST(Transform, PoseChangeRisesWhenTheObjectOrAParentMoves) {
    Engine engine;
    GameObject* root = engine.scene().create("Root");
    GameObject* mid = engine.scene().create("Mid", root);
    GameObject* leaf = engine.scene().create("Leaf", mid);
    GameObject* elsewhere = engine.scene().create("Elsewhere");
    // The rows run in order on one shared tree. The last puts leaf back under mid, which the check
    // after the loop relies on.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"own position", [&] { leaf->transform().setLocalPosition({1, 0, 0}); }},
        {"own rotation", [&] { leaf->transform().rotate({0, 1, 0}, 10); }},
        {"own scale", [&] { leaf->transform().setLocalScale(vec3(2)); }},
        {"world position", [&] { leaf->transform().setPosition({3, 3, 3}); }},
        {"parent turned", [&] { mid->transform().setRotation(eulerToQuat({0, 30, 0})); }},
        {"root moved", [&] { root->transform().setLocalPosition({0, 5, 0}); }},
        {"re-parented", [&] { leaf->transform().setParent(elsewhere); }},
        {"re-parented back", [&] { leaf->transform().setParent(mid, false); }},
    };
    for (const auto& c : cases) {
        const uint64_t before = leaf->transform().poseChange();
        // A second read straight after the first must give the same mark, so the rise below can
        // only come from the change.
        EXPECT_EQ(leaf->transform().poseChange(), before) << c.what << ": reading changes nothing";
        c.change();
        EXPECT_GT(leaf->transform().poseChange(), before) << c.what;
    }
    const uint64_t still = leaf->transform().poseChange();
    elsewhere->transform().setLocalPosition({9, 9, 9});  // no longer a parent
    // Called for its possible side effect: if working out the world position raised the mark, the
    // next check would fail.
    leaf->transform().position();
    EXPECT_EQ(leaf->transform().poseChange(), still) << "an unrelated object moved";
}

TEST(Random, SeededRangesAreReproducibleAndHalfOpen) {
    // Two generators with the same seed must stay in step, so each draw from a is matched by one
    // from b.
    Random a(42), b(42);
    int counts[5] = {};
    for (int i = 0; i < 5000; ++i) {
        const int v = a.rangeInt(0, 5);
        ASSERT_EQ(v, b.rangeInt(0, 5));
        // The range checks are ASSERTs because v indexes counts below, which has room for 0 to 4
        // only.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++counts[v];
    }
    // The fixed seed makes the counts repeatable; the slack of 150 allows for chance while still
    // catching a value that is clearly drawn too rarely.
    for (int c : counts) EXPECT_GT(c, 850);  // about 1000 each
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.rangeInt(3, 3), 3);
    const quat q = a.uniformRotation();
    // A quaternion has to be of unit length to stand for a pure rotation.
    EXPECT_NEAR(glm::length(q), 1, 1e-5);
}
