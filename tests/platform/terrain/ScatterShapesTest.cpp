/*
 * Builds scatter meshes by prototype name and checks their geometry: which way the triangles face,
 * whether two copies from one random stream differ, and how closely the coarse version keeps to
 * the fine one. The parameterized tests run once for each name in the list near the end, so a
 * prototype is covered by adding its name there. A separate plain test covers a name that
 * ScatterShapes does not know.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/terrain/ScatterShapes.h"

namespace hunt {
namespace {

class ScatterShapesEach : public ::testing::TestWithParam<const char*> {};

// Faces wind counter-clockwise seen from the side their normals point to, so that the renderer's
// back-face culling keeps the outsides; and two copies drawn from a stream differ in shape.
TEST_P(ScatterShapesEach, FacesLookTheWayTheirNormalsPointAndCopiesDiffer) {
    Random rng(5);
    std::vector<LodMesh::Vertex> v, other;
    std::vector<std::uint32_t> idx, otherIdx;
    ASSERT_TRUE(ScatterShapes::build(GetParam(), rng, {0.2f, 0.5f, 0.2f, 1}, {0.4f, 0.3f, 0.2f, 1}, false, v, idx));
    ASSERT_FALSE(idx.empty());
    ASSERT_EQ(idx.size() % 3, 0u);
    int agree = 0, faces = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        auto p = [&](size_t k) { return glm::vec3(v[idx[t + k]].px, v[idx[t + k]].py, v[idx[t + k]].pz); };
        auto n = [&](size_t k) { return glm::vec3(v[idx[t + k]].nx, v[idx[t + k]].ny, v[idx[t + k]].nz); };
        // The cross product points towards the side from which p0, p1, p2 run counter-clockwise,
        // and its length is twice the triangle's area. Slivers are skipped below because their
        // direction is mostly rounding error.
        const glm::vec3 face = glm::cross(p(1) - p(0), p(2) - p(0));
        if (glm::length(face) < 1e-6f) continue;
        ++faces;
        agree += glm::dot(face, n(0) + n(1) + n(2)) > 0;
    }
    // Integer arithmetic rounds the limit down: with 50 faces it is 47, so up to three may
    // disagree with their normals.
    EXPECT_GE(agree, faces * 95 / 100) << GetParam() << ": " << faces - agree << " of " << faces << " faces turned inwards";
    // The generator is carried on from the first build, not seeded again; the same seed would give
    // the same shape and fail the comparison below.
    ASSERT_TRUE(ScatterShapes::build(GetParam(), rng, {0.2f, 0.5f, 0.2f, 1}, {0.4f, 0.3f, 0.2f, 1}, false, other, otherIdx));
    bool differs = other.size() != v.size();
    // Unequal vertex counts already settle the matter and skip the loop, which also keeps k within
    // both lists.
    for (size_t k = 0; !differs && k < v.size(); ++k) differs = v[k].px != other[k].px || v[k].py != other[k].py;
    EXPECT_TRUE(differs) << GetParam() << ": the second copy is the first one again";
}

// The coarse copy of a stream's shape stands where the fine one does (the same height and width,
// roughly) with fewer triangles.
TEST_P(ScatterShapesEach, TheCoarseCopyIsTheSameShapeWithFewerTriangles) {
    std::vector<LodMesh::Vertex> fine, coarse;
    std::vector<std::uint32_t> fineIdx, coarseIdx;
    // Two generators with one seed, so that both builds draw from the same start of the stream;
    // sharing one would compare two different individuals.
    Random a(9), b(9);
    ASSERT_TRUE(ScatterShapes::build(GetParam(), a, {}, {}, false, fine, fineIdx));
    ASSERT_TRUE(ScatterShapes::build(GetParam(), b, {}, {}, true, coarse, coarseIdx));
    EXPECT_LE(coarseIdx.size(), fineIdx.size());
    if (std::string(GetParam()) != "tuft") {
        // A fine mesh of 400 indices needs a coarse one below 300. The tuft is exempt and only has
        // to be no larger.
        EXPECT_LT(coarseIdx.size(), fineIdx.size() * 3 / 4) << GetParam();
    }
    auto extent = [](const std::vector<LodMesh::Vertex>& v) {
        // The box starts inside out, so the first vertex sets both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& p : v) lo = glm::min(lo, glm::vec3(p.px, p.py, p.pz)), hi = glm::max(hi, glm::vec3(p.px, p.py, p.pz));
        return hi - lo;
    };
    const glm::vec3 f = extent(fine), c = extent(coarse);
    // The floor of 0.2 keeps low plants from an overly tight limit: a height of 0.4 may be off by
    // 0.2, a height of 8 by 2.
    EXPECT_NEAR(c.y, f.y, std::max(0.25f * f.y, 0.2f)) << GetParam() << " height";
    EXPECT_NEAR(std::max(c.x, c.z), std::max(f.x, f.z), 0.35f * std::max(f.x, f.z)) << GetParam() << " width";
}

// The prototype name becomes the test's suffix, so it must be unique and hold only letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Prototypes, ScatterShapesEach,
                         ::testing::Values("broadleaf", "vinetree", "palm", "fern", "bush", "cactus", "drybush", "boulder",
                                           "icerock", "scree", "deadtree", "baretree", "pine", "snowfir", "tuft"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ScatterShapes, AnUnknownNameBuildsNothing) {
    Random rng(1);
    std::vector<LodMesh::Vertex> v;
    std::vector<std::uint32_t> idx;
    EXPECT_FALSE(ScatterShapes::build("oak", rng, {}, {}, false, v, idx));
    EXPECT_TRUE(v.empty());
    EXPECT_FALSE(ScatterShapes::known("oak"));
    EXPECT_NE(ScatterShapes::names().find("broadleaf"), std::string::npos);
}

}  // namespace
}  // namespace hunt
