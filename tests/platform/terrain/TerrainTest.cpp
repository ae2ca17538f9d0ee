/*
 * Holds the terrain's different views of one heightfield against each other: height queries,
 * collider triangles, the drawn mesh with its levels, chunk bounds and navigation ground. The
 * fixture gives a terrain a rough field directly, without reading an image, and tests that change
 * a setting hand the field over again afterwards. Other tests load heightmaps from disk, including
 * ones that must fail, and let boxes and rays fall on a terrain inside a running physics engine.
 * Most comparisons are in the terrain's local frame, which is centred on its object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TerrainTestSupport.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/terrain/Heightfield.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainCollider.h"
#include "platform/terrain/TerrainSystem.h"

namespace hunt {
namespace {

using terraintest::heightOn;
using terraintest::LogSink;

// A bumpy field of 41 x 33 samples over 80 x 64 units whose heights jump about, so that any
// disagreement over which way a cell is split shows.
Heightfield bumpy() {
    // 40 by 32 cells of 2 units. The generator is made afresh with a fixed seed, so a second call
    // gives the same field again; a test below relies on that to change a single sample.
    Heightfield f(41, 33, 80, 64);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> h(-3, 9);
    for (int j = 0; j < f.rows(); ++j)
        for (int i = 0; i < f.columns(); ++i) f.setSample(i, j, h(rng));
    return f;
}

// The object stands at (100, 5, -50), so local results and world results differ on each axis and
// cannot be taken for one another.
struct TerrainFixture : ::testing::Test {
    Engine engine;
    Terrain* terrain = nullptr;
    void SetUp() override {
        registerPlatformTypes();  // before any component is made, so that each has its content name
        engine.addSystem(std::make_unique<TerrainSystem>(""));
        GameObject* o = engine.scene().create("Ground");
        o->transform().setPosition({100, 5, -50});
        terrain = o->addComponent<Terrain>();
        terrain->size = {80, 64};
        // Chunks of 8 cells are 16 units wide and divide the 40 by 32 cells evenly, which fixes
        // the chunk and level counts tested below.
        terrain->chunkCells = 8;
        terrain->lodDistance = 20;
        terrain->setHeightfield(bumpy());
    }
    // Points spread over the field's frame, edges included.
    static std::vector<glm::vec2> points() {
        std::vector<glm::vec2> out;
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> x(-40, 40), z(-32, 32);
        for (int k = 0; k < 400; ++k) out.push_back({x(rng), z(rng)});
        out.push_back({-40, -32});
        out.push_back({40, 32});
        return out;
    }
};

TEST_F(TerrainFixture, HeightsAtSamplesAreTheSamplesAndBetweenThemLieOnTheGridsTriangles) {
    const Heightfield& f = terrain->heightfield();
    // The strides of 5 and 3 take a sparse selection that shifts across chunk borders and still
    // includes sample (0, 0).
    for (int j = 0; j < f.rows(); j += 5)
        for (int i = 0; i < f.columns(); i += 3) {
            const glm::vec3 p = f.point(i, j);
            EXPECT_NEAR(f.heightAt(p.x, p.z), f.sample(i, j), 1e-4f) << i << "," << j;
        }
    // The middle of a cell's b-c diagonal is the mean of its two ends, whichever triangle it is read from.
    const glm::vec3 b = f.point(4, 2), c = f.point(3, 3);
    EXPECT_NEAR(f.heightAt(0.5f * (b.x + c.x), 0.5f * (b.z + c.z)), 0.5f * (b.y + c.y), 1e-4f);
    EXPECT_NEAR(terrain->heightAt({100 + b.x, 0, -50 + b.z}), 5 + b.y, 1e-4f) << "world heights add the object's";
    EXPECT_NEAR(f.heightAt(-1000, -1000), f.sample(0, 0), 1e-4f) << "outside, the nearest edge";
}

TEST_F(TerrainFixture, TheColliderAndTheDrawnMeshCarryTheHeightfieldsOwnHeights) {
    const Heightfield& f = terrain->heightfield();
    // Both meshes are checked against heightAt rather than against each other, so a failure tells
    // which of them strays.
    const auto solid = terrain->solidTriangles();
    const auto mesh = terrain->lodMesh();
    ASSERT_FALSE(solid->indices.empty());
    ASSERT_FALSE(mesh->ranges.empty());
    auto solidVertex = [&](std::uint32_t i) { return solid->vertices[i]; };
    auto drawnVertex = [&](std::uint32_t i) {
        const LodMesh::Vertex& v = mesh->vertices[i];
        return glm::vec3(v.px, v.py, v.pz);
    };
    for (const glm::vec2& p : points()) {
        const float expected = f.heightAt(p.x, p.y);
        // The range given is the whole index list, as the collider mesh has no chunks; an empty
        // result means that no triangle covers the point, which would be a hole.
        const auto collider = heightOn(solid->indices, 0, static_cast<std::uint32_t>(solid->indices.size()), solidVertex, p.x, p.y);
        ASSERT_TRUE(collider.has_value()) << p.x << "," << p.y;
        EXPECT_NEAR(*collider, expected, 1e-3f) << p.x << "," << p.y;
        std::optional<float> drawn;
        // Only level 0 is searched, since coarser levels skip samples and need not match. The
        // search ends at the first chunk that covers the point; on a shared border either
        // neighbour will do.
        for (const LodMesh::Range& r : mesh->ranges[0])
            if (!drawn) drawn = heightOn(mesh->indices, r.first, r.count, drawnVertex, p.x, p.y);
        ASSERT_TRUE(drawn.has_value()) << p.x << "," << p.y;
        EXPECT_NEAR(*drawn, expected, 1e-3f) << p.x << "," << p.y;
    }
}

TEST_F(TerrainFixture, FarChunksTakeFewerTrianglesAndNeighboursOfALevelDrawInOneRun) {
    const auto mesh = terrain->lodMesh();
    // 40 x 32 cells in chunks of 8: 5 x 4 chunks, levels at steps 1, 2, 4 and 8.
    ASSERT_EQ(mesh->chunks.size(), 20u);
    ASSERT_EQ(mesh->ranges.size(), 4u);
    auto total = [&](size_t level) {
        std::uint32_t n = 0;
        for (const LodMesh::Range& r : mesh->ranges[level]) n += r.count;
        return n;
    };
    for (size_t level = 1; level < mesh->ranges.size(); ++level) {
        // Doubling the step quarters the grid: a chunk of 8 by 8 cells has 128 triangles, then 32,
        // 8 and 2. Asking only for less than half leaves room for triangles beyond the plain grid.
        EXPECT_LT(total(level) * 2, total(level - 1)) << "level " << level << " has well under half the triangles";
        // Each range has to begin where the one before it ends; a gap would stop neighbouring
        // chunks of one level from being merged into a single draw.
        for (size_t k = 1; k < mesh->ranges[level].size(); ++k)
            EXPECT_EQ(mesh->ranges[level][k].first, mesh->ranges[level][k - 1].first + mesh->ranges[level][k - 1].count);
    }
    EXPECT_EQ(mesh->levelAt(0), 0);
    EXPECT_EQ(mesh->levelAt(19), 0);
    // The starting distance belongs to the farther level: 19 is still level 0, while 20 is already
    // level 1.
    EXPECT_EQ(mesh->levelAt(20), 1);
    EXPECT_EQ(mesh->levelAt(79), 2);
    EXPECT_EQ(mesh->levelAt(1e6f), 3) << "never past the coarsest";
    for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
}

// The chunk bounds a renderer tests before the mesh is built are the mesh's own: each sphere holds
// every vertex its chunk draws at every level, and its top is the chunk's highest; a new
// heightfield gives new bounds.
TEST_F(TerrainFixture, ChunkBoundsKnownBeforeTheMeshHoldWhatEachChunkDraws) {
    // Copied by value and fetched before lodMesh(), so that building the mesh cannot alter what is
    // compared.
    const std::vector<LodMesh::Chunk> before = *terrain->chunkBounds();
    const auto mesh = terrain->lodMesh();
    ASSERT_EQ(before.size(), mesh->chunks.size());
    for (size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE("chunk " + std::to_string(k));
        EXPECT_EQ(before[k].centre, mesh->chunks[k].centre);
        float top = -1e30f;
        // Ranges are indexed by level and then by chunk, so this walks chunk k through all its
        // levels. Coarse levels count too, because a renderer uses the one sphere whichever level
        // it draws.
        for (const auto& level : mesh->ranges)
            for (std::uint32_t n = level[k].first; n < level[k].first + level[k].count; ++n) {
                const LodMesh::Vertex& v = mesh->vertices[mesh->indices[n]];
                EXPECT_LE(glm::distance(glm::vec3(v.px, v.py, v.pz), before[k].centre), before[k].radius + 1e-3f);
                top = std::max(top, v.py);
            }
        EXPECT_NEAR(before[k].top, top, 1e-4f);
    }
    Heightfield higher = bumpy();
    // Sample (1, 1) lies in the first chunk, and 40 is far above the random heights, which stay
    // below 9. The new top is 40 and not 45, because bounds are local and leave out the object's
    // height of 5.
    higher.setSample(1, 1, 40);
    terrain->setHeightfield(higher);
    EXPECT_NEAR(terrain->chunkBounds()->front().top, 40, 1e-4f);
}

TEST_F(TerrainFixture, TheSolidPartIsTheMiddleOfTheFieldOnWholeCells) {
    // Set before the heightfield is handed over again, so that the solid triangles asked for next
    // are made with the new size.
    terrain->solidSize = {20, 10};
    terrain->setHeightfield(bumpy());
    const auto solid = terrain->solidTriangles();
    float lo = 1e9f, hi = -1e9f, loZ = 1e9f, hiZ = -1e9f;
    for (const glm::vec3& v : solid->vertices) lo = std::min(lo, v.x), hi = std::max(hi, v.x), loZ = std::min(loZ, v.z), hiZ = std::max(hiZ, v.z);
    // Grid lines lie 2 units apart from -40, so -10 and 10 fall on lines and the width is met
    // exactly.
    EXPECT_NEAR(lo, -10, 1e-4f);
    EXPECT_NEAR(hi, 10, 1e-4f);
    // In z, 5 falls between the lines at 4 and 6, so the part grows outwards to whole cells. Going
    // from -6 to 6 gives a depth of 12, within the 14 allowed below: the 10 asked for plus one
    // cell of 2 on each side.
    EXPECT_LE(loZ, -5);
    EXPECT_GE(hiZ, 5);
    EXPECT_LE(hiZ - loZ, 10 + 2 * terrain->heightfield().cellZ());
    NavGeometry nav;
    terrain->addNavGround(nav);
    ASSERT_EQ(nav.vertices.size(), solid->vertices.size());
    // With equal vertex counts, one vertex is enough to show the shift by the object's position.
    EXPECT_EQ(nav.vertices[3], solid->vertices[3] + glm::vec3(100, 5, -50)) << "navigation ground is in world units";
}

TEST(Heightfield, ReadsTheShippedHeightmapsAndNamesAFileItCannotUse) {
    Heightfield f;
    std::string error;
    const std::string dir = defaultContentDir();
    ASSERT_TRUE(Heightfield::load(dir + "/terrain/mountain.png", 480, 480, -20, 140, f, error)) << error;
    EXPECT_EQ(f.columns(), 257);
    EXPECT_EQ(f.rows(), 257);
    float lo = 1e9f, hi = -1e9f;
    for (int j = 0; j < f.rows(); ++j)
        for (int i = 0; i < f.columns(); ++i) lo = std::min(lo, f.sample(i, j)), hi = std::max(hi, f.sample(i, j));
    // The two heights passed to load are the limits that the image's values are spread between, so
    // no sample may fall outside them.
    EXPECT_GE(lo, -20);
    EXPECT_LE(hi, 140);
    EXPECT_GT(hi - lo, 60) << "peaks round a valley";

    // Three ways to fail follow: no such file, a file that is not an image, and a width of zero.
    // Each uses the f that already holds the mountain, so the last check can show that none of
    // them touched it.
    EXPECT_FALSE(Heightfield::load(dir + "/terrain/none.png", 480, 480, 0, 1, f, error));
    EXPECT_NE(error.find("terrain/none.png"), std::string::npos) << error;
    EXPECT_FALSE(Heightfield::load(dir + "/settings.json", 480, 480, 0, 1, f, error));
    EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
    EXPECT_FALSE(Heightfield::load(dir + "/terrain/mountain.png", 0, 480, 0, 1, f, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_EQ(f.columns(), 257) << "a failed load leaves the field as it was";
}

// Rolling ground, gentle enough that nothing slides: what falls on the collider of its triangles
// lies on the surface (a shell thrown down at 5 m/s too), and rays down stop on it.
TEST(Terrain, BoxesDroppedOnItsColliderRestOnItsSurfaceAndRaysDownStopThere) {
    registerPlatformTypes();
    Engine engine;
    engine.addSystem(std::make_unique<TerrainSystem>(""));
    engine.addSystem(std::make_unique<PhysicsSystem>());
    GameObject* ground = engine.scene().create("Ground");
    ground->transform().setPosition({10, -2, 4});
    auto* terrain = ground->addComponent<Terrain>();
    terrain->size = {40, 40};
    Heightfield field(21, 21, 40, 40);
    // Neighbouring samples, 2 units apart, differ by at most 0.12 along x and 0.1 along z, so the
    // ground rises by no more than about 6 in 100 along either axis.
    for (int j = 0; j < field.rows(); ++j)
        for (int i = 0; i < field.columns(); ++i) field.setSample(i, j, 0.3f * std::sin(0.4f * i) + 0.2f * std::cos(0.5f * j));
    terrain->setHeightfield(field);
    ground->addComponent<TerrainCollider>();

    // One body to let fall: its starting place, full side lengths, mass and starting velocity.
    struct Drop {
        vec3 at;
        vec3 size;
        float mass;
        vec3 velocity;
    };
    // The first two are small and thrown, the kind of body that could pass through a surface of
    // bare triangles between two steps; the third is a heavy unit cube released at rest.
    const std::vector<Drop> drops = {{{3, 1, 5}, {0.02f, 0.02f, 0.06f}, 0.02f, {0, -5, 0}},
                                     {{14, 1.5f, 1}, {0.02f, 0.02f, 0.06f}, 0.02f, {1, -2, 0}},
                                     {{8, 2, 9}, {1, 1, 1}, 30, {0, 0, 0}}};
    std::vector<GameObject*> bodies;
    for (const Drop& d : drops) {
        GameObject* o = engine.scene().create("Box");
        o->transform().setPosition(d.at);
        o->addComponent<BoxCollider>()->size = d.size;
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = d.mass;
        rb->setVelocity(d.velocity);
        bodies.push_back(o);
    }
    // Each frame is exactly one fixed physics step long, so 150 frames simulate 150 steps, time
    // enough for the boxes to settle.
    for (int i = 0; i < 150; ++i) engine.frame(PhysicsWorld::kFixedStep);

    for (std::size_t k = 0; k < drops.size(); ++k) {
        const vec3 p = bodies[k]->transform().position();
        const float top = terrain->heightAt(p);
        const vec3 half = drops[k].size * 0.5f;
        EXPECT_GT(p.y, top) << "box " << k << " sank into the ground";
        // A box may end up on any face, so its centre can be as high as half its longest side:
        // 0.03 for the small ones, 0.5 for the cube, with 0.02 on top for contact slack and the
        // slope.
        EXPECT_LT(p.y, top + std::max({half.x, half.y, half.z}) + 0.02f) << "box " << k << " is not lying on it";
        EXPECT_LT(glm::length(bodies[k]->getComponent<Rigidbody>()->velocity()), 0.05f) << "box " << k;
    }
    // The second component is z. The ground spans x from -10 to 30 and z from -16 to 24, so the
    // three points lie on it, and none is where a box was dropped; a ray that met a box would fail
    // the check for the ground object.
    for (const vec2& xz : {vec2(5, 7), vec2(25, -12), vec2(-8, 20)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({xz.x, 10, xz.y}, {0, -1, 0}, hit)) << xz.x << "," << xz.y;
        EXPECT_EQ(hit.gameObject, ground);
        EXPECT_NEAR(hit.point.y, terrain->heightAt({xz.x, 0, xz.y}), 1e-3f);
        EXPECT_GT(hit.normal.y, 0.9f) << "the face's upward normal";
    }
}


TEST(Terrain, AHeightmapThatCannotBeReadGivesFlatGroundAndALogLineNamingIt) {
    registerPlatformTypes();
    Engine engine;
    engine.addSystem(std::make_unique<TerrainSystem>(defaultContentDir()));
    LogSink sink;
    engine.addSink(&sink);
    // A reference, so lines logged later are visible through it.
    const std::vector<std::string>& logs = sink.lines;
    GameObject* o = engine.scene().create("Ground");
    auto* terrain = o->addComponent<Terrain>();
    terrain->heightmap = "terrain/missing.png";
    terrain->heightRange = {2, 30};
    // The fallback height is the lower end of heightRange, not zero. The sink was added before
    // this query, so it also catches a complaint raised while the query looks for the heightmap.
    EXPECT_FLOAT_EQ(terrain->heightAt({7, 0, -3}), 2);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("terrain/missing.png"), std::string::npos) << logs[0];
    engine.removeSink(&sink);
}

}  // namespace
}  // namespace hunt
