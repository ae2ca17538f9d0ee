/*
 * Turns one grid of height samples into ground that can be queried, drawn, walked on and collided
 * with. The grid is read on first use and kept in field_; the collider triangles, chunk bounds and
 * drawn mesh are built from it on demand and cached. setHeightfield replaces the grid and makes
 * those caches stale. Collider and mesh are in the object's own frame, while height queries and
 * navigation ground are moved by its position. chunkBounds and lodMesh must cut the grid into the
 * same chunks in the same order.
 */
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/terrain/TerrainSystem.h"

namespace hunt {

namespace {

// A repeatable value in [0, 1) for a grid point.
float hash01(int i, int j, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, so large indices are well defined. The low 24 bits
    // divided by 2^24 fit a float exactly, so the result cannot round up to 1.
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x8da6b343u ^ static_cast<std::uint32_t>(j) * 0xd8163841u ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// Smooth value noise over grid points: patches `period` samples across.
float patchNoise(int i, int j, int period) {
    // Blends the hashes of the patch's four corners with eased weights, so that no crease shows at
    // patch borders. With period 7, i = 10 lies in patch 1 at fx = 3/7, eased to about 0.39. The
    // indices must not be negative, as / and % round towards zero.
    const int a = i / period, b = j / period;
    float fx = static_cast<float>(i % period) / static_cast<float>(period);
    float fz = static_cast<float>(j % period) / static_cast<float>(period);
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    const float v00 = hash01(a, b, 17), v10 = hash01(a + 1, b, 17), v01 = hash01(a, b + 1, 17), v11 = hash01(a + 1, b + 1, 17);
    return (v00 * (1 - fx) + v10 * fx) * (1 - fz) + (v01 * (1 - fx) + v11 * fx) * fz;
}

// Eased step from 0 at edge0 to 1 at edge1, flat outside them. The edges must differ, or the
// division has no meaning.
float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Color mixColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The sample indices a chunk's side [from, to] keeps at a level's step: every step-th, and the last.
std::vector<int> samplesAt(int from, int to, int step) {
    // The last gap may be shorter than the step: 0 to 10 at step 4 gives 0, 4, 8, 10. Keeping both
    // ends lets a chunk reach its full border at every level.
    std::vector<int> out;
    for (int i = from; i < to; i += step) out.push_back(i);
    out.push_back(to);
    return out;
}

constexpr int kMaxLevels = 5;
constexpr float kBlend = 3;  // units over which height colours blend

}  // namespace

void Terrain::reflect(Reflect<Terrain>& r) {
    r.field("heightmap", &Terrain::heightmap).names(FieldFile::Texture).field("size", &Terrain::size).field("heightRange", &Terrain::heightRange);
    r.field("solidSize", &Terrain::solidSize).field("chunkCells", &Terrain::chunkCells).field("lodDistance", &Terrain::lodDistance);
    r.field("groundColor", &Terrain::groundColor).field("steepColor", &Terrain::steepColor);
    r.field("highColor", &Terrain::highColor).field("lowColor", &Terrain::lowColor);
    r.field("steepSlope", &Terrain::steepSlope).field("highHeight", &Terrain::highHeight).field("lowHeight", &Terrain::lowHeight);
    r.field("colorNoise", &Terrain::colorNoise).field("navGround", &Terrain::navGround);
}

// The result is kept even when it is the flat fallback, so a failure is logged once and not tried
// again; setHeightfield can still put another field in.
const Heightfield& Terrain::heightfield() const {
    if (field_) return *field_;
    std::string error;
    if (heightmap.empty()) {
        error = "terrain on " + (gameObject() ? gameObject()->name() : std::string("?")) + " names no heightmap";
    } else if (GameObject* o = gameObject()) {
        if (TerrainSystem* system = TerrainSystem::of(o->scene().engine()))
            field_ = system->heightfield(heightmap, size.x, size.y, heightRange.x, heightRange.y, error);
        else
            error = "no terrain service to read " + heightmap;
    }
    if (!field_) {
        Log::write("terrain: " + error + "; the ground is flat");
        // Two by two samples make a single cell, and the extent is held to at least 1 unit so that
        // the cell cannot have zero width.
        Heightfield flat(2, 2, std::max(size.x, 1.0f), std::max(size.y, 1.0f));
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) flat.setSample(i, j, heightRange.x);
        field_ = std::make_shared<const Heightfield>(std::move(flat));
    }
    return *field_;
}

// Whoever still holds the old shared pointers keeps the old data alive. chunks_ needs no reset
// because chunkBounds compares chunksVersion_ with version_; the raised version_ also changes what
// TerrainCollider::dimensions returns.
void Terrain::setHeightfield(Heightfield field) {
    field_ = std::make_shared<const Heightfield>(std::move(field));
    solid_.reset();
    mesh_.reset();
    ++version_;
}

// Taking off the position is enough because the object is neither turned nor scaled; world.y plays
// no part.
float Terrain::heightAt(vec3 world) const {
    const vec3 origin = transform().position();
    return origin.y + heightfield().heightAt(world.x - origin.x, world.z - origin.z);
}

// Points on the border count as inside. Outside it height is left untouched, so the result must be
// checked before height is used.
bool Terrain::groundHeight(float x, float z, float& height) const {
    const vec3 origin = transform().position();
    const Heightfield& f = heightfield();
    if (std::abs(x - origin.x) > 0.5f * f.sizeX() || std::abs(z - origin.z) > 0.5f * f.sizeZ()) return false;
    height = origin.y + f.heightAt(x - origin.x, z - origin.z);
    return true;
}

float Terrain::slopeAt(vec3 world) const {
    const vec3 origin = transform().position();
    return heightfield().slopeAt(world.x - origin.x, world.z - origin.z);
}

// The ranges are inclusive and grow outwards from the middle sample, clipped to the grid. With 101
// columns, a cellX of 1 and solidSize.x = 25, half is ceil(12.5) = 13 around mid = 50, which gives
// columns 37 to 63, or 26 cells.
void Terrain::solidRange(int& i0, int& i1, int& j0, int& j1) const {
    const Heightfield& f = heightfield();
    i0 = 0, i1 = f.columns() - 1, j0 = 0, j1 = f.rows() - 1;
    if (solidSize.x > 0) {
        const int half = static_cast<int>(std::ceil(0.5f * solidSize.x / f.cellX()));
        const int mid = (f.columns() - 1) / 2;
        i0 = std::max(0, mid - half), i1 = std::min(f.columns() - 1, mid + half);
    }
    if (solidSize.y > 0) {
        const int half = static_cast<int>(std::ceil(0.5f * solidSize.y / f.cellZ()));
        const int mid = (f.rows() - 1) / 2;
        j0 = std::max(0, mid - half), j1 = std::min(f.rows() - 1, mid + half);
    }
}

// Built once and shared until setHeightfield drops it. Vertices go row by row, n to a row, so the
// sample i columns and j rows into the range is vertex j * n + i.
std::shared_ptr<const TriangleMesh> Terrain::solidTriangles() const {
    if (solid_) return solid_;
    const Heightfield& f = heightfield();
    int i0, i1, j0, j1;
    solidRange(i0, i1, j0, j1);
    auto mesh = std::make_shared<TriangleMesh>();
    const int n = i1 - i0 + 1;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) mesh->vertices.push_back(f.point(i, j));
    for (int j = 0; j < j1 - j0; ++j)
        for (int i = 0; i < n - 1; ++i) {
            // Corner b is one column on from a, c one row on, and d across from a. With n = 5, the
            // cell at i = 2, j = 1 has a = 7, b = 8, c = 12, d = 13.
            const auto a = static_cast<std::uint32_t>(j * n + i), b = a + 1, c = a + static_cast<std::uint32_t>(n), d = c + 1;
            // Split along b-c like Heightfield::heightAt, each triangle wound so that its right-handed
            // normal, (v1 - v0) x (v2 - v0), points up: physics pushes what sinks into a face out
            // along that normal, so a face turned down would push a small falling body through.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    solid_ = std::move(mesh);
    return solid_;
}

void Terrain::addNavGround(NavGeometry& geometry) const {
    if (!navGround) return;
    const std::shared_ptr<const TriangleMesh> solid = solidTriangles();
    const vec3 origin = transform().position();
    // The geometry may already hold vertices, so the indices are shifted past them: with 10 there,
    // index 3 becomes 13.
    const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    for (const vec3& p : solid->vertices) geometry.vertices.push_back(p + origin);
    for (std::uint32_t i : solid->indices) geometry.indices.push_back(base + i);
}

// Each colour is laid over the one before, so steep ground shows steepColor even above highHeight.
Color Terrain::colorAt(int i, int j) const {
    const Heightfield& f = heightfield();
    const float h = f.sample(i, j);
    // Rounding can push the normal's y just past 1, where acos gives NaN, hence the clamp.
    const float slope = glm::degrees(std::acos(std::clamp(f.normal(i, j).y, -1.0f, 1.0f)));
    Color c = groundColor;
    // lowColor is gone at lowHeight and full kBlend units below it, while highColor is half mixed
    // in at highHeight. With steepSlope 35, steepColor begins at 27 degrees and is full at 39.
    c = mixColor(c, lowColor, 1 - smooth(lowHeight - kBlend, lowHeight, h));
    c = mixColor(c, highColor, smooth(highHeight - kBlend, highHeight + kBlend, h));
    c = mixColor(c, steepColor, smooth(steepSlope - 8, steepSlope + 4, slope));
    // The two noises together span about -1 to 1, so colorNoise = 0.08 gives a brightness of 0.92
    // to 1.08. The result can pass 1; lodMesh clamps it when packing bytes.
    const float vary = 1 + colorNoise * (1.4f * (patchNoise(i, j, 7) - 0.5f) + 0.6f * (hash01(i, j, 3) - 0.5f));
    return {c.r * vary, c.g * vary, c.b * vary, 1};
}

// Needs just the samples, so bounds can be had without building the mesh. A rebuild after version_
// has moved on ends the life of the pointer returned earlier.
const std::vector<LodMesh::Chunk>* Terrain::chunkBounds() {
    if (chunks_ && chunksVersion_ == version_) return chunks_.get();
    const Heightfield& f = heightfield();
    const int cols = f.columns(), rows = f.rows();
    const int cells = std::clamp(chunkCells, 4, 256);
    const float skirt = 0.15f * static_cast<float>(cells) * std::max(f.cellX(), f.cellZ());  // as in lodMesh
    // Rounds up to whole chunks: at 32 cells a chunk, 65 columns (64 cells) give 63 / 32 + 1 = 2,
    // and 66 columns give 3, the last a single cell wide.
    const int chunksX = (cols - 2) / cells + 1, chunksZ = (rows - 2) / cells + 1;
    auto chunks = std::make_unique<std::vector<LodMesh::Chunk>>();
    for (int b = 0; b < chunksZ; ++b)
        for (int a = 0; a < chunksX; ++a) {
            // i1 and j1 are inclusive, so neighbouring chunks share the samples on their common
            // border.
            const int i0 = a * cells, i1 = std::min(a * cells + cells, cols - 1);
            const int j0 = b * cells, j1 = std::min(b * cells + cells, rows - 1);
            float lo = 1e30f, hi = -1e30f;
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) lo = std::min(lo, f.sample(i, j)), hi = std::max(hi, f.sample(i, j));
            // The box reaches down by the skirt so that the sphere round it also holds the
            // curtains; the third value, the top, is the highest sample itself.
            const vec3 corner0(f.point(i0, j0).x, lo - skirt, f.point(i0, j0).z);
            const vec3 corner1(f.point(i1, j1).x, hi, f.point(i1, j1).z);
            chunks->push_back({0.5f * (corner0 + corner1), 0.5f * glm::distance(corner0, corner1), hi});
        }
    chunks_ = std::move(chunks);
    chunksVersion_ = version_;
    return chunks_.get();
}

// Counts first, then writes the vertices, then the indices level by level. The levels share one
// set of vertices, and a coarser one just picks fewer of them.
std::shared_ptr<const LodMesh> Terrain::lodMesh() {
    if (mesh_) return mesh_;
    const Heightfield& f = heightfield();
    auto mesh = std::make_shared<LodMesh>();
    mesh->lodDistance = lodDistance;
    const int cols = f.columns(), rows = f.rows();
    const int cells = std::clamp(chunkCells, 4, 256);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    auto vertexAt = [&](int i, int j) {
        const vec3 p = f.point(i, j), n = f.normal(i, j);
        const Color c = colorAt(i, j);
        return LodMesh::Vertex{p.x, p.y, p.z, n.x, n.y, n.z, byte(c.r), byte(c.g), byte(c.b), 255};
    };
    // Each chunk has a block of vertices of its own (a draw then touches only the vertices it uses):
    // its samples, then a lowered copy of each sample on its border, which hangs a curtain (a skirt)
    // down from the border and hides the cracks where neighbours of different detail meet.
    const float skirt = 0.15f * static_cast<float>(cells) * std::max(f.cellX(), f.cellZ());
    const int chunksX = (cols - 2) / cells + 1, chunksZ = (rows - 2) / cells + 1;
    // Counts the levels whose step, 1 << level, still fits in a chunk's side: 4 cells give 3
    // levels (steps 1, 2, 4), and 32 cells give 5 (steps 1 to 16), where kMaxLevels stops it.
    int levels = 1;
    while (levels < kMaxLevels && (cells >> levels) >= 1) ++levels;
    // The arrays are sized once: a terrain's take megabytes, and growing them by doubling would
    // hold up to twice that (and three times while one grows) until the GPU has its copy.
    size_t vertexCount = 0, indexCount = 0;
    for (int b = 0; b < chunksZ; ++b)
        for (int a = 0; a < chunksX; ++a) {
            const int i0 = a * cells, i1 = std::min(a * cells + cells, cols - 1);
            const int j0 = b * cells, j1 = std::min(b * cells + cells, rows - 1);
            const size_t w = static_cast<size_t>(i1 - i0 + 1), h = static_cast<size_t>(j1 - j0 + 1);
            // The 2 * (w + h) - 4 border samples have a lowered copy each: 33 by 33 samples take
            // 1089 + 128 = 1217 vertices.
            vertexCount += w * h + 2 * (w + h) - 4;
            for (int level = 0; level < levels; ++level) {
                const size_t nx = samplesAt(i0, i1, 1 << level).size(), nz = samplesAt(j0, j1, 1 << level).size();
                // Six indices for a cell and twelve for a border segment, whose curtain has two
                // triangles facing each way: 32 by 32 cells at level 0 take 6144 + 1536 = 7680.
                indexCount += 6 * (nx - 1) * (nz - 1) + 12 * 2 * ((nx - 1) + (nz - 1));
            }
        }
    // The entries follow the order of the loops below, so ranges[level][n] belongs to chunks[n].
    mesh->chunks = *chunkBounds();
    mesh->vertices.reserve(vertexCount);
    mesh->indices.reserve(indexCount);
    struct Block {
        int i0, i1, j0, j1;
        std::uint32_t base;  // first vertex
        std::vector<std::uint32_t> lowered;  // by local sample, 0 when not on the border
    };
    std::vector<Block> blocks;
    for (int b = 0; b < chunksZ; ++b)
        for (int a = 0; a < chunksX; ++a) {
            Block k{a * cells, std::min(a * cells + cells, cols - 1), b * cells, std::min(b * cells + cells, rows - 1),
                    static_cast<std::uint32_t>(mesh->vertices.size()), {}};
            const int w = k.i1 - k.i0 + 1, h = k.j1 - k.j0 + 1;
            for (int j = k.j0; j <= k.j1; ++j)
                for (int i = k.i0; i <= k.i1; ++i) {
                    // Border samples are repeated in each chunk that touches them, with the same
                    // normal and colour, so the shading runs on across the seam.
                    mesh->vertices.push_back(vertexAt(i, j));
                }
            k.lowered.assign(static_cast<size_t>(w) * h, 0);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    if (i == 0 || j == 0 || i == w - 1 || j == h - 1) {
                        // A copy and not a reference, since the push_back below adds to the same
                        // vector. It keeps the normal and colour, so the curtain is shaded like
                        // the edge it hangs from.
                        LodMesh::Vertex v = mesh->vertices[k.base + static_cast<std::uint32_t>(j * w + i)];
                        v.py -= skirt;
                        k.lowered[static_cast<size_t>(j) * w + i] = static_cast<std::uint32_t>(mesh->vertices.size());
                        mesh->vertices.push_back(v);
                    }
            blocks.push_back(std::move(k));
        }
    mesh->ranges.assign(static_cast<size_t>(levels), {});
    for (int level = 0; level < levels; ++level) {
        const int step = 1 << level;
        for (const Block& k : blocks) {
            const int w = k.i1 - k.i0 + 1;
            auto at = [&](int i, int j) { return k.base + static_cast<std::uint32_t>((j - k.j0) * w + (i - k.i0)); };
            auto low = [&](int i, int j) { return k.lowered[static_cast<size_t>(j - k.j0) * w + (i - k.i0)]; };
            LodMesh::Range range;
            range.first = static_cast<std::uint32_t>(mesh->indices.size());
            const std::vector<int> xs = samplesAt(k.i0, k.i1, step), zs = samplesAt(k.j0, k.j1, step);
            for (size_t z = 0; z + 1 < zs.size(); ++z)
                for (size_t x = 0; x + 1 < xs.size(); ++x) {
                    // Cut along q-r, the same diagonal as in solidTriangles, so that at level 0
                    // the drawn surface matches the collider. The winding is the reverse of the
                    // one there.
                    const std::uint32_t p = at(xs[x], zs[z]), q = at(xs[x + 1], zs[z]);
                    const std::uint32_t r = at(xs[x], zs[z + 1]), s = at(xs[x + 1], zs[z + 1]);
                    mesh->indices.insert(mesh->indices.end(), {p, q, r, q, s, r});
                }
            // The border, walked round the chunk; each curtain piece faces both ways.
            std::vector<std::pair<int, int>> ring;
            // Sides after the first skip the corner already added, and the last one ends on the
            // starting point, which closes the ring: 3 by 3 samples give 9 points and 8 segments.
            for (int x : xs) ring.emplace_back(x, k.j0);
            for (size_t z = 1; z < zs.size(); ++z) ring.emplace_back(k.i1, zs[z]);
            for (size_t x = xs.size() - 1; x-- > 0;) ring.emplace_back(xs[x], k.j1);
            for (size_t z = zs.size() - 1; z-- > 0;) ring.emplace_back(k.i0, zs[z]);
            for (size_t n = 0; n + 1 < ring.size(); ++n) {
                const auto [ai, aj] = ring[n];
                const auto [bi, bj] = ring[n + 1];
                const std::uint32_t p = at(ai, aj), q = at(bi, bj), pl = low(ai, aj), ql = low(bi, bj);
                mesh->indices.insert(mesh->indices.end(), {p, pl, q, q, pl, ql, p, q, pl, q, ql, pl});
            }
            range.count = static_cast<std::uint32_t>(mesh->indices.size()) - range.first;
            mesh->ranges[static_cast<size_t>(level)].push_back(range);
        }
    }
    // Whatever changes the vertices or indices written above must change the counting pass too.
    // The counts serve just to reserve memory, so the mesh itself does not depend on them.
    assert(mesh->vertices.size() == vertexCount && mesh->indices.size() == indexCount);
    mesh_ = std::move(mesh);
    return mesh_;
}

}  // namespace hunt
