/*
 * Bakes small navmeshes from generated geometry and checks what the bake accepts, what it counts
 * as walkable and how its cache file behaves. The content hash ties these together: it identifies
 * geometry plus settings, a cache loads only under the hash it was baked for, and buildCached uses
 * it to choose between loading and baking. A failed build has to leave the earlier mesh in use.
 * The NavCache tests start from a freshly baked world and its saved file, which some of them then
 * damage or delete.
 */
#include "platform/nav/NavWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/nav/NavTestScene.h"

namespace hunt {
namespace {

using navtest::flatDistance;
using navtest::kFrame;

// A hunting area with a few obstacles, enough that paths and nearest points depend on the mesh.
NavGeometry woodland() {
    // The ground rolls between -0.8 and 0.8, and the boxes reach from y -1 to y 3, so they cut
    // through it wherever they stand. Each call returns a new copy that a test can change freely.
    NavGeometry g;
    g.addGroundPatch({0, 0, 0}, 120, 120, 30, [](float x, float z) { return 0.8f * std::sin(x * 0.07f) * std::cos(z * 0.05f); });
    g.cylinders.push_back({{10, -0.5f, 5}, 3, 6});
    g.cylinders.push_back({{-20, -0.5f, -15}, 1, 8});
    g.boxes.push_back({{0, 1, -20}, {12, 2, 1}, 20});
    g.boxes.push_back({{-25, 1, 25}, {3, 2, 3}, 45});
    return g;
}

struct BadInputCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each changes
    // only the geometry and settings it is handed.
    void (*spoil)(NavGeometry&, NavBuildSettings&);
    const char* message;  // part of the error
};

TEST(NavBuild, BadInputFailsWithAMessageAndKeepsTheOldMesh) {
    // The numbers in the expected messages count from 0: index 4 belongs to triangle 4 / 3 = 1,
    // and cylinder 1 is the second one added.
    const BadInputCase cases[] = {
        {"no triangles", [](NavGeometry& g, NavBuildSettings&) { g.indices.clear(); }, "no walkable triangles"},
        {"no vertices either", [](NavGeometry& g, NavBuildSettings&) { g = NavGeometry{}; }, "no walkable triangles"},
        {"half a triangle", [](NavGeometry& g, NavBuildSettings&) { g.indices.pop_back(); }, "not a whole number of triangles"},
        {"index out of range", [](NavGeometry& g, NavBuildSettings&) { g.indices[4] = 99999; }, "triangle 1 uses vertex 99999"},
        {"vertex not finite",
         [](NavGeometry& g, NavBuildSettings&) { g.vertices[3].y = std::numeric_limits<float>::quiet_NaN(); },
         "vertex 3 is not a finite"},
        {"cylinder without radius", [](NavGeometry& g, NavBuildSettings&) { g.cylinders[1].radius = -1; }, "cylinder 1"},
        {"flat box", [](NavGeometry& g, NavBuildSettings&) { g.boxes[0].halfExtents.y = 0; }, "box 0"},
        {"cell size zero", [](NavGeometry&, NavBuildSettings& s) { s.cellSize = 0; }, "cellSize is 0"},
        {"slope out of range", [](NavGeometry&, NavBuildSettings& s) { s.agentMaxSlope = 95; }, "agentMaxSlope"},
        {"all ground covered",
         [](NavGeometry& g, NavBuildSettings&) { g.boxes.push_back({{0, 0, 0}, {70, 5, 70}, 0}); },
         "no walkable area is left"},
        {"ground too steep",
         [](NavGeometry& g, NavBuildSettings&) {
             // A rise of 3 per unit is about 72 degrees, too steep for the default agentMaxSlope,
             // so the input is well formed but nothing walkable remains.
             for (glm::vec3& v : g.vertices) v.y = v.x * 3.0f;
         },
         "no walkable area is left"},
    };
    NavWorld w;
    std::string error;
    ASSERT_TRUE(w.build(woodland(), {}, &error)) << error;
    const std::uint64_t hash = w.hash();
    // The point lies on the axis of the first cylinder, so the answer is a spot on the mesh around
    // it and depends on how the obstacle was cut out.
    const glm::vec3 probe = w.nearestPoint({10, 0, 5});
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a fresh copy, so the faults do not add up, while the world w is shared
        // and must survive every failed build.
        NavGeometry g = woodland();
        NavBuildSettings s;
        c.spoil(g, s);
        error.clear();
        EXPECT_FALSE(w.build(g, s, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // rfind looks for the last match, so 0 means the prefix stands at the start and is not
        // repeated later in the message.
        EXPECT_EQ(error.rfind("navmesh build: ", 0), 0u) << error;
        // The scene keeps navigating on what it had.
        EXPECT_TRUE(w.ready());
        EXPECT_EQ(w.hash(), hash);
        EXPECT_EQ(w.nearestPoint({10, 0, 5}), probe);
    }
}

TEST(NavBuild, ObstacleTopsAreNotWalkable) {
    NavGeometry g = navtest::flatArea();
    // Centre and half extents of 1.5 make the rock 3 high, standing on y 0, with a top 16 units
    // square.
    g.boxes.push_back({{0, 1.5f, 0}, {8, 1.5f, 8}, 0});  // a wide, flat-topped rock
    NavWorld w;
    std::string error;
    ASSERT_TRUE(w.build(g, {}, &error)) << error;
    // A point on the rock's top snaps to the ground beside it, never onto the top.
    glm::vec3 p;
    ASSERT_TRUE(w.findNearestPoint({0, 3.0f, 0}, &p));
    EXPECT_LT(p.y, 0.5f);
    // The larger of the two offsets being at least 8 puts the point outside the rock's square
    // footprint.
    EXPECT_GE(std::max(std::fabs(p.x), std::fabs(p.z)), 8.0f);
}

TEST(NavBuild, BakeDoesNotDependOnThreadCount) {
    NavBuildSettings one, many;
    one.buildThreads = 1;
    many.buildThreads = 4;
    NavWorld a, b;
    ASSERT_TRUE(a.build(woodland(), one, nullptr));
    ASSERT_TRUE(b.build(woodland(), many, nullptr));
    // The saved files are compared byte for byte, so a difference in the order of the baked data
    // would show as well as one in its values.
    const std::string pa = ::testing::TempDir() + "nav_threads_a.bin", pb = ::testing::TempDir() + "nav_threads_b.bin";
    ASSERT_TRUE(a.saveCache(pa));
    ASSERT_TRUE(b.saveCache(pb));
    std::ifstream fa(pa, std::ios::binary), fb(pb, std::ios::binary);
    const std::string ba((std::istreambuf_iterator<char>(fa)), {}), bb((std::istreambuf_iterator<char>(fb)), {});
    // Without this, two empty files would compare equal and pass.
    EXPECT_GT(ba.size(), 1000u);
    EXPECT_EQ(ba, bb);
    std::remove(pa.c_str());
    std::remove(pb.c_str());
}

class NavCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing one cache
        // file.
        path_ = ::testing::TempDir() + "hunt_nav_cache_" + std::to_string(::getpid()) + ".bin";
        std::string error;
        ASSERT_TRUE(built_.build(woodland(), {}, &error)) << error;
        ASSERT_TRUE(built_.saveCache(path_, &error)) << error;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // Where an agent walking across the wood is after each second.
    static std::vector<glm::vec3> walk(NavWorld& w) {
        // The straight way is about 110 units and 15 seconds at speed 7 cover about 105, so the
        // agent is still walking at the last sample and the whole track can be compared.
        const int id = w.addAgent({-45, 0, -40});
        w.setSpeed(id, 7);
        w.setDestination(id, {40, 0, 30});
        std::vector<glm::vec3> track;
        for (int s = 0; s < 15; ++s) {
            navtest::run(w, 1.0f, {0, 0, 0});
            track.push_back(w.position(id));
        }
        return track;
    }

    // Overwrites one byte in place; opening for both reading and writing keeps the rest of the
    // file. The offset must lie between 1, the last byte, and the file's size.
    void corrupt(std::size_t offsetFromEnd) {
        std::fstream f(path_, std::ios::binary | std::ios::in | std::ios::out);
        f.seekg(0, std::ios::end);
        const auto size = static_cast<std::size_t>(f.tellg());
        f.seekp(static_cast<std::streamoff>(size - offsetFromEnd));
        f.put('\x5a');
    }

    std::string path_;
    // Baked in memory and not read back from the file, so it serves as the reference for loaded
    // worlds.
    NavWorld built_;
};

TEST_F(NavCache, RoundTripGivesTheSameAnswers) {
    NavWorld loaded;
    std::string error;
    // The hash is computed again from the content, as a caller holding only geometry and settings
    // would do.
    ASSERT_TRUE(loaded.loadCache(path_, NavWorld::contentHash(woodland(), {}), &error)) << error;
    EXPECT_EQ(loaded.hash(), built_.hash());
    EXPECT_EQ(loaded.tileCount(), built_.tileCount());
    EXPECT_EQ(loaded.polygonCount(), built_.polygonCount());
    for (glm::vec3 p : {glm::vec3{10, 0, 5}, glm::vec3{0, 3, -20}, glm::vec3{-59, 0, 59}, glm::vec3{33, 0, -7}})
        EXPECT_EQ(loaded.nearestPoint(p), built_.nearestPoint(p));
    // The tracks must match exactly, with no tolerance, so path finding and steering have to give
    // the same result on both meshes.
    EXPECT_EQ(walk(loaded), walk(built_));
}

TEST_F(NavCache, ChangedContentRejectsTheCache) {
    // One change is to the geometry and one to the settings, as the hash has to cover both.
    NavGeometry moved = woodland();
    moved.cylinders[0].base.x += 0.5f;
    NavBuildSettings wider;
    wider.agentRadius = 0.8f;
    for (std::uint64_t other : {NavWorld::contentHash(moved, {}), NavWorld::contentHash(woodland(), wider)}) {
        EXPECT_NE(other, built_.hash());
        NavWorld w;
        std::string error;
        EXPECT_FALSE(w.loadCache(path_, other, &error));
        EXPECT_NE(error.find("hash differs"), std::string::npos) << error;
        EXPECT_NE(error.find(path_), std::string::npos) << error;
        EXPECT_FALSE(w.ready());
    }
    EXPECT_EQ(NavWorld::contentHash(woodland(), {}), built_.hash()) << "the same content hashes the same";
}

TEST_F(NavCache, DamagedOrMissingFilesAreRejected) {
    // The right hash is passed each time, so the file itself must be the reason for each
    // rejection.
    const std::uint64_t hash = built_.hash();
    NavWorld w;
    std::string error;
    EXPECT_FALSE(w.loadCache(path_ + ".missing", hash, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    // A byte near the end leaves the start of the file intact, so it is still recognised as a
    // cache and reported as damaged; the text written below is not recognised at all.
    corrupt(100);
    EXPECT_FALSE(w.loadCache(path_, hash, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << "not a navmesh";
    EXPECT_FALSE(w.loadCache(path_, hash, &error));
    EXPECT_NE(error.find("not a navmesh cache"), std::string::npos) << error;
    EXPECT_FALSE(w.ready());
}

TEST_F(NavCache, BuildCachedBakesOnlyWhenTheContentChanged) {
    // SetUp saved a cache for this same content, so without the removal the first call would load
    // it. fromCache starts as true so that the call has to write false.
    std::remove(path_.c_str());
    NavGeometry g = woodland();
    bool fromCache = true;
    NavWorld w;
    std::string error;
    ASSERT_TRUE(w.buildCached(g, {}, path_, &error, &fromCache)) << error;
    EXPECT_FALSE(fromCache) << "first run bakes";
    ASSERT_TRUE(w.buildCached(g, {}, path_, &error, &fromCache)) << error;
    EXPECT_TRUE(fromCache) << "second run loads";
    g.boxes[0].yawDegrees += 10;
    ASSERT_TRUE(w.buildCached(g, {}, path_, &error, &fromCache)) << error;
    EXPECT_FALSE(fromCache) << "changed content bakes again";
    EXPECT_EQ(w.hash(), NavWorld::contentHash(g, {}));
    ASSERT_TRUE(w.buildCached(g, {}, path_, &error, &fromCache)) << error;
    EXPECT_TRUE(fromCache) << "and rewrote the cache";
}

}  // namespace
}  // namespace hunt
