/*
 * Scatters trees and tufts over a known piece of ground and checks the copies, the obstacles and
 * solid triangles made from them, and the chunked mesh that draws them. The fixture sets up the
 * terrain and a camp to keep clear; each test then makes its own scatters, with the rules on child
 * objects. The ground is level on one side and a ramp on the other, which keeps trees and tufts
 * apart and lets the tests work out where each may stand. The tests tell the two kinds by rule
 * index, so the order in which the rules are added matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TerrainTestSupport.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/terrain/Heightfield.h"
#include "platform/terrain/ScatterCollider.h"
#include "platform/terrain/ScatterRule.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainScatter.h"
#include "platform/terrain/TerrainSystem.h"

namespace hunt {
namespace {

using terraintest::LogSink;

// Ground 128 units square: level (height 0) west of x = 0, a 45-degree ramp up east of it.
Heightfield halfRamp() {
    // 65 samples make 64 cells of 2 units. On the ramp the height equals x, so a height band reads
    // directly as a range of x.
    Heightfield f(65, 65, 128, 128);
    for (int j = 0; j < f.rows(); ++j)
        for (int i = 0; i < f.columns(); ++i) f.setSample(i, j, std::max(0.0f, f.point(i, j).x));
    return f;
}

// Owns the engine and its scene; the raw pointers refer to objects living there. The origin is off
// zero on all three axes, so a mix-up of local and world coordinates shows up as a wrong position
// or height.
struct ScatterFixture : ::testing::Test {
    Engine engine;
    Terrain* terrain = nullptr;
    GameObject* camp = nullptr;
    const vec3 origin{200, 3, -100};
    void SetUp() override {
        registerPlatformTypes();
        engine.addSystem(std::make_unique<TerrainSystem>(""));
        GameObject* ground = engine.scene().create("Ground");
        ground->transform().setPosition(origin);
        terrain = ground->addComponent<Terrain>();
        terrain->size = {128, 128};
        terrain->setHeightfield(halfRamp());
        // A point to keep clear, with a child 20 units north of it.
        camp = engine.scene().create("Camp");
        camp->transform().setPosition(origin + vec3(-30, 0, 0));
        GameObject* tent = engine.scene().create("Tent");
        tent->transform().setParent(camp, false);
        tent->transform().setLocalPosition({0, 0, 20});
    }
    // A scatter over the middle 100 units with a blocking tree on level ground and tufts high on the ramp.
    TerrainScatter* scatter(const std::string& name, int seed, float tuftDensity = 4) {
        GameObject* o = engine.scene().create(name);
        o->transform().setPosition(origin);
        auto* s = o->addComponent<TerrainScatter>();
        s->terrain = Ref<Terrain>(terrain);
        s->seed = seed;
        s->area = {100, 100};
        s->chunkSize = 25;
        s->lodDistance = 20;
        s->clearings = {ObjectRef(camp)};
        // Added first, so the trees have rule index 0 and the tufts index 1; the tests rely on
        // these numbers. The slope limit of 20 degrees keeps trees off the 45-degree ramp.
        ScatterRule* tree = rule(*o, "Trees", "pine");
        tree->density = 0.6f, tree->slope = {0, 20}, tree->clearing = 6, tree->spacing = 6;
        tree->blocks = true, tree->obstacleRadius = 0.5f, tree->obstacleHeight = 5, tree->scale = {1, 2};
        ScatterRule* tuft = rule(*o, "Tufts", "tuft");
        // With slopes up to 90 allowed, the height band alone places the tufts: 5 to 40 above the
        // terrain's origin, which is x from 5 to 40 on the ramp.
        tuft->density = tuftDensity, tuft->slope = {0, 90}, tuft->heightBand = {5, 40}, tuft->spacing = 1.5f;
        // Shorter than the scatter's lodDistance of 20, so tufts appear at the nearest level only.
        tuft->drawDistance = 15;
        return s;
    }
    // Puts the rule on a child object of the scatter, named so that a log line can point to it as
    // parent/child.
    ScatterRule* rule(GameObject& parent, const std::string& name, const std::string& prototype) {
        GameObject* o = engine.scene().create(name);
        o->transform().setParent(&parent, false);
        auto* r = o->addComponent<ScatterRule>();
        r->prototype = prototype;
        return r;
    }
    // Distance on the ground plane, leaving height out, since spacing and clearings are measured
    // flat.
    static float flat(const vec3& a, const vec3& b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(ScatterFixture, CopiesStandWhereTheirRulesAllowKeepClearOfThePointsAndApart) {
    TerrainScatter* s = scatter("Plants", 3);
    const auto& copies = s->copies();
    ASSERT_EQ(s->rules().size(), 2u);
    int trees = 0, tufts = 0;
    // The camp and its tent in world coordinates: a clearing covers the named object's child as
    // well as the object itself.
    const vec3 points[] = {origin + vec3(-30, 0, 0), origin + vec3(-30, 0, 20)};
    for (const TerrainScatter::Copy& c : copies) {
        const vec3 world = origin + c.position;
        EXPECT_LE(std::abs(c.position.x - 0) , 50.0f);
        EXPECT_LE(std::abs(c.position.z), 50.0f);
        EXPECT_NEAR(world.y, terrain->heightAt(world), 1.0f) << "stands on the ground";
        // The tolerance is lopsided: a copy may be sunk by up to a unit, but may stand above the
        // ground by no more than rounding.
        EXPECT_LE(world.y, terrain->heightAt(world) + 0.01f) << "never hangs above it";
        if (c.rule == 0) {
            ++trees;
            EXPECT_LE(terrain->slopeAt(world), 20.0f) << "a tree at x " << c.position.x;
            EXPECT_GE(c.size, 1.0f);
            EXPECT_LE(c.size, 2.0f);
            // The blocking radius is added to the rule's clearing of 6, so the edge of the trunk,
            // not its centre, has to stay outside.
            for (const vec3& p : points) EXPECT_GE(flat(world, p), 6 + s->blockRadius(c)) << "a tree in the clearing";
            for (const TerrainScatter::Copy& o : copies)
                if (&o != &c && o.rule == 0) {
                    EXPECT_GE(flat(c.position, o.position), 6.0f) << "two trees too close";
                }
        } else {
            ++tufts;
            const float h = terrain->heightAt(world) - origin.y;
            EXPECT_GE(h, 5.0f);
            EXPECT_LE(h, 40.0f);
            // The tuft rule leaves blocks unset, which must give a radius of exactly zero.
            EXPECT_EQ(s->blockRadius(c), 0.0f);
        }
    }
    // 0.6 and 4 per 100 square units over 10,000 (the tufts' band is a third of it).
    EXPECT_GT(trees, 25);
    // The band takes 35 of the area's 100 units of x, so about 140 of the 400 tufts that the
    // density gives for the whole area; the limit leaves room for those lost to spacing.
    EXPECT_GT(tufts, 100);
}

TEST_F(ScatterFixture, TheSameSeedGivesTheSameCopiesAndEachRuleKeepsItsOwnStream) {
    const auto& a = scatter("A", 3)->copies();
    const auto& b = scatter("B", 3)->copies();
    const auto& other = scatter("C", 4)->copies();
    const auto& fewerTufts = scatter("D", 3, 2)->copies();
    auto same = [](const TerrainScatter::Copy& x, const TerrainScatter::Copy& y) {
        return x.rule == y.rule && x.position == y.position && x.yaw == y.yaw && x.size == y.size;
    };
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) EXPECT_TRUE(same(a[k], b[k])) << k;
    // The sizes are compared first because std::equal with three iterators reads as many elements
    // from the second list as the first one has.
    EXPECT_FALSE(a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), same)) << "another seed";
    // The trees come first, and fewer tufts leave them where they were.
    size_t trees = 0;
    while (trees < a.size() && a[trees].rule == 0) ++trees;
    // Guarantees that the loop below stays inside the shorter list and that at least one copy
    // follows the trees.
    ASSERT_GT(fewerTufts.size(), trees);
    EXPECT_LT(fewerTufts.size(), a.size());
    for (size_t k = 0; k < trees; ++k) EXPECT_TRUE(same(a[k], fewerTufts[k])) << k;
}

TEST_F(ScatterFixture, BlockingCopiesAreNavigationObstaclesAndSolidUndergrowthIsNeither) {
    TerrainScatter* s = scatter("Plants", 3);
    s->gameObject()->addComponent<ScatterCollider>();
    const NavGeometry geometry = NavSceneBaker::gather(engine.scene());
    std::vector<const TerrainScatter::Copy*> blocking;
    for (const auto& c : s->copies())
        if (c.rule == 0) blocking.push_back(&c);
    // One cylinder per tree, in the order of the copies; the loop pairs them by index.
    ASSERT_EQ(geometry.cylinders.size(), blocking.size());
    for (size_t k = 0; k < blocking.size(); ++k) {
        const NavCylinder& cyl = geometry.cylinders[k];
        EXPECT_LT(flat(cyl.base, origin + blocking[k]->position), 1e-3f);
        EXPECT_GE(cyl.radius, s->blockRadius(*blocking[k]));
        EXPECT_LT(cyl.base.y, origin.y + blocking[k]->position.y) << "reaches into the ground";
        // The obstacle is 5 high and no tree is smaller than size 1, so the top must be about 5
        // above the foot; 0.1 is allowed for slack.
        EXPECT_GT(cyl.base.y + cyl.height, origin.y + blocking[k]->position.y + 4.9f);
    }
    // The collider: an upright prism round each tree, nothing round the tufts.
    const auto solid = s->solidTriangles();
    ASSERT_FALSE(solid->indices.empty());
    // True when a corner of the solid mesh lies within 2.5 units on the plane, so this measures
    // nearness, not containment. It can tell the kinds apart because trees stand near or west of x
    // = 0 and tufts from x = 5 on.
    auto inside = [&](vec3 p) {
        for (size_t t = 0; t < solid->indices.size(); t += 3)
            for (int k = 0; k < 3; ++k)
                if (flat(solid->vertices[solid->indices[t + k]], p) < 2.5f) return true;
        return false;
    };
    for (const auto& c : s->copies()) EXPECT_EQ(inside(c.position), c.rule == 0) << c.position.x << " " << c.position.z;
    const ColliderDef shape = s->gameObject()->getComponent<ScatterCollider>()->shape(vec3(1));
    // Compares pointers: the collider must hand on the very mesh that solidTriangles returned, not
    // an equal one built again.
    EXPECT_EQ(shape.mesh, solid);
}

TEST_F(ScatterFixture, ChunksDrawEveryCopyNearAndOnlyTheFarReachingOnesFarAway) {
    TerrainScatter* s = scatter("Plants", 3);
    const auto mesh = s->lodMesh();
    ASSERT_FALSE(mesh->chunks.empty());
    EXPECT_LE(mesh->chunks.size(), 16u) << "100 units in chunks of 25";
    std::uint32_t near = 0, far = 0, farther = 0;
    for (size_t k = 0; k < mesh->chunks.size(); ++k) {
        const LodMesh::Range& n = mesh->ranges[0][k];
        // Level 1 begins at lodDistance (20), past the tufts' drawDistance (15); level 2 (from 40)
        // draws the trees coarse.
        const LodMesh::Range& f = mesh->ranges[1][k];
        // Level 1 starts at the same index as level 0 and is no longer, so it is the front part of
        // the same run: trees lie before tufts in a chunk, and dropping the tufts only shortens
        // the range.
        EXPECT_EQ(f.first, n.first);
        EXPECT_LE(f.count, n.count);
        near += n.count, far += f.count, farther += mesh->ranges[2][k].count;
    }
    // Level 1 is absent from this sum because it reuses level 0's indices; only the coarse trees
    // at level 2 add new ones.
    EXPECT_EQ(near + farther, mesh->indices.size()) << "near, each copy is drawn once; then each tree's coarse copy";
    EXPECT_GT(farther, 0u);
    EXPECT_LT(farther, far * 3 / 4);
    // Far away only the trees are left: rebuild them alone to count their triangles.
    TerrainScatter* treesOnly = scatter("TreesOnly", 3, 0);
    const auto trees = treesOnly->lodMesh();
    std::uint32_t fineTrees = 0;
    for (const LodMesh::Range& r : trees->ranges[0]) fineTrees += r.count;
    EXPECT_EQ(far, fineTrees);
    EXPECT_LT(far, near);
}

TEST_F(ScatterFixture, AnUnknownPrototypeOrAMissingTerrainIsNamedInTheLogAndTheRestStillStands) {
    LogSink sink;
    engine.addSink(&sink);
    TerrainScatter* s = scatter("Plants", 3);
    // The third rule, index 2, is in place before copies() is first called, so the other two rules
    // are worked out alongside the bad one.
    rule(*s->gameObject(), "Oaks", "oak")->density = 1;
    EXPECT_FALSE(s->copies().empty());
    for (const auto& c : s->copies()) EXPECT_LT(c.rule, 2);
    // One line, although copies() has been called twice by now: asking again must not log the
    // complaint again.
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NE(sink.lines[0].find("Plants/Oaks"), std::string::npos) << sink.lines[0];
    EXPECT_NE(sink.lines[0].find("\"oak\""), std::string::npos) << sink.lines[0];
    TerrainScatter* bare = scatter("Bare", 3);
    // Cleared before the first call to copies(), which then has no ground to stand anything on and
    // returns an empty list.
    bare->terrain = Ref<Terrain>();
    EXPECT_TRUE(bare->copies().empty());
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_NE(sink.lines[1].find("Bare"), std::string::npos) << sink.lines[1];
    // The sink is a local while the engine belongs to the fixture and outlives it, so the engine
    // has to let go of it first.
    engine.removeSink(&sink);
}

}  // namespace
}  // namespace hunt
