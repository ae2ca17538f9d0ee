/*
 * Turns triangles and obstacle shapes into Detour tile data with Recast. bake checks the input,
 * copies the ground, lays a tile grid over it and gives each tile the triangles and obstacles near
 * it. Worker threads then run one TileBake per tile, independently of each other. install last
 * gathers the results, chooses navmesh limits that fit polygon ids, and hands the data over or
 * frees it. Inside, errors travel as strings, where an empty one means success; bake and validate
 * put a common prefix before them.
 */
#include "platform/nav/internal/NavBaker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>


namespace hunt {
namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxVertsPerPoly = 6;
constexpr int kCylinderSides = 16;
constexpr int kMaxTiles = 1 << 16;

// Keeps Recast's first error message so a failed stage can say what went wrong.
class CapturingContext : public rcContext {
public:
    // The base constructor's false turns off logging and timers; only logging is wanted back.
    CapturingContext() : rcContext(false) { enableLog(true); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
    }
};

// An obstacle's footprint polygon and the band of floor heights it removes.
struct Footprint {
    // x, y, z for each corner, of which the first count are used; sized for the cylinder, the
    // shape with more corners.
    float verts[kCylinderSides * 3];
    int count = 0;
    float hmin = 0, hmax = 0;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// What the tile bakes share. It is filled before the threads start and must not change or go away
// until they have been joined.
struct Input {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<Footprint> footprints;
    rcConfig base{};
    float bmin[3]{}, bmax[3]{};
    int gridW = 0, gridH = 0;
    float tileWorld = 0;
    // Triangles and obstacles touching each non-empty tile (tile border included).
    struct TileWork {
        int tx, ty;
        std::vector<int> tris;
        std::vector<int> obstacles;
    };
    std::vector<TileWork> work;
};

// Null data with an empty error means a tile without walkable ground, which is not a failure. data
// is allocated by Detour and has no destructor to free it, so it must go to dtFree or to a new
// owner.
struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    int polys = 0;
    std::string error;
};

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Text beyond 255 characters is cut. The arguments are C variadics, so strings must be passed as
// char pointers.
std::string fmt(const char* f, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Turns the corners by the yaw, from +Z towards +X: with half extents 2 by 1 and a yaw of 90
// degrees, corner (1, 1) lands at x + 1, z - 2 from the centre.
Footprint boxFootprint(const NavBox& b, float agentHeight) {
    Footprint f;
    const float yaw = glm::radians(b.yawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    f.count = 4;
    for (int i = 0; i < 4; ++i) {
        const float lx = corners[i][0] * b.halfExtents.x, lz = corners[i][1] * b.halfExtents.z;
        f.verts[i * 3 + 0] = b.center.x + lx * c + lz * s;
        f.verts[i * 3 + 1] = b.center.y;
        f.verts[i * 3 + 2] = b.center.z - lx * s + lz * c;
    }
    // Floor less than an agent's height under the box goes too, since the agent would not fit
    // there. A box from 2.5 to 3.5 with an agent of height 2 removes floor between 0.5 and 3.5,
    // and ground at 0 stays.
    f.hmin = b.center.y - b.halfExtents.y - agentHeight;
    f.hmax = b.center.y + b.halfExtents.y;
    return f;
}

// A cylinder's base is its bottom, where a box is placed by its centre. Dividing by cos(pi / 16),
// about 0.981, puts the corners for a radius of 1 at about 1.02.
Footprint cylinderFootprint(const NavCylinder& cyl, float agentHeight) {
    Footprint f;
    // The polygon's edges touch the circle from outside, so no part of the trunk stays walkable.
    const float r = cyl.radius / std::cos(glm::pi<float>() / kCylinderSides);
    f.count = kCylinderSides;
    for (int i = 0; i < kCylinderSides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kCylinderSides;
        f.verts[i * 3 + 0] = cyl.base.x + r * std::cos(a);
        f.verts[i * 3 + 1] = cyl.base.y;
        f.verts[i * 3 + 2] = cyl.base.z + r * std::sin(a);
    }
    f.hmin = cyl.base.y - agentHeight;
    f.hmax = cyl.base.y + cyl.height;
    return f;
}

void finishFootprint(Footprint& f) {
    f.minX = f.maxX = f.verts[0];
    f.minZ = f.maxZ = f.verts[2];
    for (int i = 1; i < f.count; ++i) {
        f.minX = std::min(f.minX, f.verts[i * 3]);
        f.maxX = std::max(f.maxX, f.verts[i * 3]);
        f.minZ = std::min(f.minZ, f.verts[i * 3 + 2]);
        f.maxZ = std::max(f.maxZ, f.verts[i * 3 + 2]);
    }
}

// One tile's bake, in Recast's order: configure, rasterise the ground, compact, cut the obstacles out
// and erode, trace contours, polygonise, pack. A stage that fails names itself in the result's error;
// one that finds nothing walkable stops the bake with an empty result.
class TileBake {
public:
    // Keeps references to both arguments, so they must outlive the object.
    TileBake(const Input& in, const Input::TileWork& tw) : in_(in), tw_(tw), cfg_(tileConfig(in, tw)) {}

    TileResult run() {
        // The first stage to return false ends the chain; whether that was a failure shows in
        // res_.error, not in the return value.
        if (rasterise() && compact() && carve() && traceContours() && polygonise()) pack();
        return std::move(res_);
    }

private:
    // The shared settings placed on this tile, with its border; vertical bounds from the tile's own
    // triangles keep span heights small and precise.
    static rcConfig tileConfig(const Input& in, const Input::TileWork& tw) {
        rcConfig cfg = in.base;
        // With 64 cells of 0.25 a tile is 16 units wide; a border of 5 cells adds 1.25 on each
        // side, so column 1 runs from 14.75 to 33.25 past the ground's edge, which is 74 cells.
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] = in.bmin[0] + static_cast<float>(tw.tx) * in.tileWorld - border;
        cfg.bmin[2] = in.bmin[2] + static_cast<float>(tw.ty) * in.tileWorld - border;
        cfg.bmax[0] = in.bmin[0] + static_cast<float>(tw.tx + 1) * in.tileWorld + border;
        cfg.bmax[2] = in.bmin[2] + static_cast<float>(tw.ty + 1) * in.tileWorld + border;
        // assignTriangles creates a tile's work together with its first triangle, so the loop
        // replaces both starting values.
        float ymin = 1e30f, ymax = -1e30f;
        for (int t : tw.tris)
            for (int k = 0; k < 3; ++k) {
                const float y = in.verts[static_cast<std::size_t>(in.tris[t * 3 + k]) * 3 + 1];
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
        cfg.bmin[1] = ymin - cfg.ch;
        cfg.bmax[1] = ymax + static_cast<float>(cfg.walkableHeight) * cfg.ch + cfg.ch;
        cfg.width = cfg.tileSize + cfg.borderSize * 2;
        cfg.height = cfg.tileSize + cfg.borderSize * 2;
        return cfg;
    }

    bool fail(const char* stage) {
        res_.error = fmt("navmesh tile (%d, %d): %s failed", tw_.tx, tw_.ty, stage);
        if (!ctx_.firstError.empty()) res_.error += ": " + ctx_.firstError;
        return false;
    }

    // The tile's triangles as spans, walkable where flat enough, then the spans an agent cannot
    // stand on (under a low ceiling, on a ledge) filtered out.
    bool rasterise() {
        hf_.reset(rcAllocHeightfield());
        if (!hf_ || !rcCreateHeightfield(&ctx_, *hf_, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax, cfg_.cs, cfg_.ch))
            return fail("creating the heightfield");
        std::vector<int> tris;
        tris.reserve(tw_.tris.size() * 3);
        for (int t : tw_.tris) tris.insert(tris.end(), &in_.tris[t * 3], &in_.tris[t * 3] + 3);
        const int nt = static_cast<int>(tw_.tris.size());
        const int nv = static_cast<int>(in_.verts.size() / 3);
        std::vector<unsigned char> areas(tw_.tris.size(), 0);
        // Areas start at 0, unwalkable, and only triangles flat enough are raised. Steep ones are
        // still rasterised, so they stand in the way as solid spans.
        rcMarkWalkableTriangles(&ctx_, cfg_.walkableSlopeAngle, in_.verts.data(), nv, tris.data(), nt, areas.data());
        if (!rcRasterizeTriangles(&ctx_, in_.verts.data(), nv, tris.data(), areas.data(), nt, *hf_, cfg_.walkableClimb))
            return fail("rasterising the ground");
        // Makes low steps walkable, and has to run before the ledge filter because it would undo
        // that filter's work.
        rcFilterLowHangingWalkableObstacles(&ctx_, cfg_.walkableClimb, *hf_);
        rcFilterLedgeSpans(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *hf_);
        rcFilterWalkableLowHeightSpans(&ctx_, cfg_.walkableHeight, *hf_);
        return true;
    }

    bool compact() {
        chf_.reset(rcAllocCompactHeightfield());
        if (!chf_ || !rcBuildCompactHeightfield(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *hf_, *chf_))
            return fail("compacting the heightfield");
        // The later stages read only the compact form, so the heightfield is freed early; several
        // tiles may be in memory at once.
        hf_.reset();
        return true;
    }

    // Obstacles are cut out before erosion, so the walkable area keeps the agent radius away from them.
    bool carve() {
        for (int o : tw_.obstacles) {
            const Footprint& f = in_.footprints[static_cast<std::size_t>(o)];
            rcMarkConvexPolyArea(&ctx_, f.verts, f.count, f.hmin, f.hmax, RC_NULL_AREA, *chf_);
        }
        if (!rcErodeWalkableArea(&ctx_, cfg_.walkableRadius, *chf_)) return fail("eroding by the agent radius");
        // Layer regions need no distance field, and no region lies over itself, so each can be
        // traced as a flat outline. Small patches are dropped unless they touch the tile's border,
        // where they may go on next door.
        if (!rcBuildLayerRegions(&ctx_, *chf_, cfg_.borderSize, cfg_.minRegionArea)) return fail("partitioning regions");
        return true;
    }

    // False without an error when nothing walkable is left in the tile.
    bool traceContours() {
        cset_.reset(rcAllocContourSet());
        if (!cset_ || !rcBuildContours(&ctx_, *chf_, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *cset_))
            return fail("tracing contours");
        return cset_->nconts != 0;
    }

    // Polygons and their height detail; false without an error when there are no polygons.
    bool polygonise() {
        pmesh_.reset(rcAllocPolyMesh());
        if (!pmesh_ || !rcBuildPolyMesh(&ctx_, *cset_, cfg_.maxVertsPerPoly, *pmesh_)) return fail("building polygons");
        dmesh_.reset(rcAllocPolyMeshDetail());
        if (!dmesh_ ||
            !rcBuildPolyMeshDetail(&ctx_, *pmesh_, *chf_, cfg_.detailSampleDist, cfg_.detailSampleMaxError, *dmesh_))
            return fail("building the height detail");
        if (pmesh_->npolys == 0) return false;
        // Detour's tile builder refuses this many vertices too, but without giving a reason.
        if (pmesh_->nverts >= 0xffff) return fail("polygonising (too many vertices in one tile)");
        return true;
    }

    // Detour's tile data; every walkable polygon gets the walk flag (the default filter refuses flag 0).
    bool pack() {
        const rcPolyMesh& pm = *pmesh_;
        for (int i = 0; i < pm.npolys; ++i) {
            // The flag is taken from the area before the area is overwritten. One area number for
            // all leaves no difference in cost between polygons.
            pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
            pm.areas[i] = 0;
        }
        dtNavMeshCreateParams p{};
        p.verts = pm.verts;
        p.vertCount = pm.nverts;
        p.polys = pm.polys;
        p.polyAreas = pm.areas;
        p.polyFlags = pm.flags;
        p.polyCount = pm.npolys;
        p.nvp = pm.nvp;
        p.detailMeshes = dmesh_->meshes;
        p.detailVerts = dmesh_->verts;
        p.detailVertsCount = dmesh_->nverts;
        p.detailTris = dmesh_->tris;
        p.detailTriCount = dmesh_->ntris;
        // Back from voxels to world units, so Detour gets the rounded sizes that the tile was
        // baked with.
        p.walkableHeight = static_cast<float>(cfg_.walkableHeight) * cfg_.ch;
        p.walkableRadius = static_cast<float>(cfg_.walkableRadius) * cfg_.cs;
        p.walkableClimb = static_cast<float>(cfg_.walkableClimb) * cfg_.ch;
        p.tileX = tw_.tx;
        p.tileY = tw_.ty;
        p.tileLayer = 0;
        // The polygon mesh's bounds leave out the border, so that neighbouring tiles meet edge to
        // edge instead of overlapping.
        rcVcopy(p.bmin, pm.bmin);
        rcVcopy(p.bmax, pm.bmax);
        p.cs = cfg_.cs;
        p.ch = cfg_.ch;
        p.buildBvTree = true;
        // run ignores what pack returns; a failure is seen through the error that fail stores.
        if (!dtCreateNavMeshData(&p, &res_.data, &res_.size)) return fail("packing the tile");
        res_.polys = pm.npolys;
        return true;
    }

    const Input& in_;
    const Input::TileWork& tw_;
    CapturingContext ctx_;
    rcConfig cfg_;
    HeightfieldPtr hf_;
    CompactPtr chf_;
    ContoursPtr cset_;
    PolyMeshPtr pmesh_;
    DetailPtr dmesh_;
    TileResult res_;
};

unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The bits needed to number v things: 8 gives 3, 5 also gives 3, and 1 gives 0.
unsigned log2u(unsigned v) {
    unsigned r = 0;
    while ((1u << r) < v) ++r;
    return r;
}

// The walkable triangles in Recast's layout. Recast takes a triangle as walkable when it faces up in
// its own winding; either winding is accepted.
void copyGround(const NavGeometry& g, Input& in) {
    in.verts.resize(g.vertices.size() * 3);
    for (std::size_t i = 0; i < g.vertices.size(); ++i) {
        in.verts[i * 3 + 0] = g.vertices[i].x;
        in.verts[i * 3 + 1] = g.vertices[i].y;
        in.verts[i * 3 + 2] = g.vertices[i].z;
    }
    in.tris.assign(g.indices.begin(), g.indices.end());
    for (std::size_t t = 0; t < in.tris.size(); t += 3) {
        const glm::vec3 a = g.vertices[g.indices[t]], b = g.vertices[g.indices[t + 1]], c = g.vertices[g.indices[t + 2]];
        // With corners (0,0,0), (1,0,0) and (0,0,1) the cross product has y = -1, so the last two
        // are swapped. Vertical triangles give 0 and stay as they are, being too steep either way.
        if (glm::cross(b - a, c - a).y < 0) std::swap(in.tris[t + 1], in.tris[t + 2]);
    }
}

// The settings every tile shares, in voxels where Recast counts in voxels.
rcConfig baseConfig(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding makes the agent larger and
    // less able, not the reverse. With a cell height of 0.2, a height of 1.9 becomes 10 voxels and
    // a climb of 0.5 becomes 2; with cells of 0.25, a radius of 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileCells;
    // Erosion works walkableRadius cells inwards from any edge. The border shows it the ground and
    // obstacles past the tile, with three cells to spare; without it each tile would shrink away
    // from its neighbours.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = std::max(cfg.ch, 0.25f);  // world units: finer costs every agent step on sloping ground
    return cfg;
}

// The bounds of the used vertices and the tile grid over them; an error when the grid is too large.
std::string layOutGrid(const NavBuildSettings& s, Input& in) {
    bool first = true;
    // Walks the indices, not the vertex list, so an unused vertex far away does not stretch the
    // grid.
    for (int vi : in.tris) {
        const float* v = &in.verts[static_cast<std::size_t>(vi) * 3];
        for (int k = 0; k < 3; ++k) {
            // The bounds start at 0, so the first vertex must replace them, or the grid would take
            // in the origin.
            if (first || v[k] < in.bmin[k]) in.bmin[k] = v[k];
            if (first || v[k] > in.bmax[k]) in.bmax[k] = v[k];
        }
        first = false;
    }
    in.tileWorld = static_cast<float>(s.tileCells) * s.cellSize;
    const double gw = std::ceil((in.bmax[0] - in.bmin[0]) / in.tileWorld);
    const double gh = std::ceil((in.bmax[2] - in.bmin[2]) / in.tileWorld);
    // Capped before the cast, since a double too large for int has no defined result, and at least
    // 1 so that ground of no width still gets a tile. 100 units in tiles of 16 give 6.25, so 7
    // columns.
    in.gridW = std::max(1, static_cast<int>(std::min(gw, 1e6)));
    in.gridH = std::max(1, static_cast<int>(std::min(gh, 1e6)));
    // Multiplied as double because two counts of up to 1e6 would overflow an int.
    if (static_cast<double>(in.gridW) * in.gridH > kMaxTiles)
        return fmt("the ground spans %.0f x %.0f units, more than %d tiles of %.1f units; raise cellSize or tileCells",
                   in.bmax[0] - in.bmin[0], in.bmax[2] - in.bmin[2], kMaxTiles, in.tileWorld);
    return {};
}

// The tiles a box on the ground touches, its border included.
struct TileRange {
    int x0, z0, x1, z1;
};
TileRange tilesTouching(const Input& in, float minX, float minZ, float maxX, float maxZ) {
    // With tiles of 16 and a margin of 1.25, ground from 17 to 20 reaches from 15.75 to 21.25 and
    // so counts for columns 0 and 1: tile 0 sees it through its border.
    const float margin = static_cast<float>(in.base.borderSize) * in.base.cs;
    auto column = [&](float x, int axis, int count) {
        // The margin can carry ground at the edge past the grid, and clamping brings it back to
        // the last tile. An obstacle far off the grid is listed with an edge tile, where its
        // polygon marks nothing.
        return std::clamp(static_cast<int>(std::floor((x - in.bmin[axis]) / in.tileWorld)), 0, count - 1);
    };
    return {column(minX - margin, 0, in.gridW), column(minZ - margin, 2, in.gridH), column(maxX + margin, 0, in.gridW),
            column(maxZ + margin, 2, in.gridH)};
}

// Work for every tile a triangle touches, in the order the triangles first reach them; the returned
// grid holds each tile's work index, or -1 for a tile without ground.
std::vector<int> assignTriangles(Input& in) {
    std::vector<int> tileOf(static_cast<std::size_t>(in.gridW) * in.gridH, -1);
    for (std::size_t t = 0; t < in.tris.size() / 3; ++t) {
        float mnx = 1e30f, mnz = 1e30f, mxx = -1e30f, mxz = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.verts[static_cast<std::size_t>(in.tris[t * 3 + k]) * 3];
            mnx = std::min(mnx, v[0]);
            mxx = std::max(mxx, v[0]);
            mnz = std::min(mnz, v[2]);
            mxz = std::max(mxz, v[2]);
        }
        // Uses the triangle's bounding box, so a tile may list a triangle that passes it by; that
        // costs time but adds no ground.
        const TileRange r = tilesTouching(in, mnx, mnz, mxx, mxz);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                int& w = tileOf[static_cast<std::size_t>(z) * in.gridW + x];
                if (w < 0) {
                    w = static_cast<int>(in.work.size());
                    in.work.push_back({x, z, {}, {}});
                }
                in.work[static_cast<std::size_t>(w)].tris.push_back(static_cast<int>(t));
            }
    }
    return tileOf;
}

// Each obstacle's footprint, listed with the tiles with ground that it touches.
void assignObstacles(const NavGeometry& g, const NavBuildSettings& s, const std::vector<int>& tileOf, Input& in) {
    for (const NavBox& b : g.boxes) in.footprints.push_back(boxFootprint(b, s.agentHeight));
    for (const NavCylinder& c : g.cylinders) in.footprints.push_back(cylinderFootprint(c, s.agentHeight));
    for (std::size_t o = 0; o < in.footprints.size(); ++o) {
        Footprint& f = in.footprints[o];
        finishFootprint(f);
        const TileRange r = tilesTouching(in, f.minX, f.minZ, f.maxX, f.maxZ);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                const int w = tileOf[static_cast<std::size_t>(z) * in.gridW + x];
                if (w >= 0) in.work[static_cast<std::size_t>(w)].obstacles.push_back(static_cast<int>(o));
            }
    }
}

// Every tile's bake, on buildThreads threads (0: one per core, at most 8); results in work order.
std::vector<TileResult> bakeTiles(const Input& in, int buildThreads) {
    // Sized in advance so each thread can write its own element without a lock.
    std::vector<TileResult> results(in.work.size());
    // hardware_concurrency may return 0, hence the lower bound of 1; 12 cores give 8 threads.
    unsigned threads = buildThreads > 0 ? static_cast<unsigned>(buildThreads)
                                        : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min<unsigned>(threads, static_cast<unsigned>(in.work.size()));
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to one worker, and a result goes to the index of its
        // work, so the order in which threads finish does not change the output.
        for (std::size_t i = next++; i < in.work.size(); i = next++) results[i] = TileBake(in, in.work[i]).run();
    };
    if (threads <= 1) {
        worker();
    } else {
        std::vector<std::thread> pool;
        for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
        // The workers refer to next, results and in, so they must all end before this function
        // returns.
        for (std::thread& t : pool) t.join();
    }
    return results;
}

// The baked tiles handed to out with navmesh parameters that fit them; on an error (a tile's, or
// none walkable, or too many for polygon ids) every tile is freed.
std::string install(std::vector<TileResult>& results, const Input& in, const NavBuildSettings& s, NavTileSet& out) {
    auto freeAll = [&](std::string msg) {
        for (TileResult& r : results) dtFree(r.data);
        return msg;
    };
    std::string firstError;
    int tiles = 0, maxPolys = 0;
    for (TileResult& r : results) {
        // Taken in work order, so the same tile is named however the threads ran.
        if (!r.error.empty() && firstError.empty()) firstError = r.error;
        if (r.data) {
            ++tiles;
            maxPolys = std::max(maxPolys, r.polys);
        }
    }
    if (!firstError.empty()) return freeAll(firstError);
    if (tiles == 0)
        return fmt("no walkable area is left: %zu triangles, none flat enough (%.0f degrees), wide enough for an agent "
                   "of radius %g or free of obstacles",
                   in.tris.size() / 3, s.agentMaxSlope, s.agentRadius);
    const unsigned tileBits = log2u(nextPow2(static_cast<unsigned>(tiles)));
    const unsigned polyBits = log2u(nextPow2(static_cast<unsigned>(maxPolys)));
    // Detour's 32-bit polygon ids hold tile, polygon and a reuse counter that needs at least 10
    // bits, which leaves 22. 300 tiles of up to 700 polygons take 9 + 10 = 19 bits and fit.
    if (tileBits + polyBits > 22)
        return freeAll(fmt("%d tiles with up to %d polygons each do not fit polygon ids; raise cellSize or tileCells",
                           tiles, maxPolys));
    out.params = dtNavMeshParams{};
    // The same origin and tile size that placed the tiles; with others, tileX and tileY would
    // stand for different ground.
    rcVcopy(out.params.orig, in.bmin);
    out.params.tileWidth = in.tileWorld;
    out.params.tileHeight = in.tileWorld;
    out.params.maxTiles = static_cast<int>(1u << tileBits);
    out.params.maxPolys = static_cast<int>(1u << polyBits);
    for (TileResult& r : results)
        if (r.data) out.add(r.data, r.size);
    return {};
}

}  // namespace

// The later steps index and cast without checks of their own and rely on this one. It stops at the
// first problem and names it.
bool NavBaker::validate(const NavGeometry& g, const NavBuildSettings& s, std::string* error) {
    auto bad = [&](std::string msg) {
        if (error) *error = "navmesh build: " + msg;
        return false;
    };
    auto range = [&](const char* name, float v, float lo, float hi) {
        return std::isfinite(v) && v >= lo && v <= hi ? std::string{} : fmt("%s is %g, expected %g to %g", name, v, lo, hi);
    };
    for (const std::string& m : {range("cellSize", s.cellSize, 0.05f, 5.0f), range("cellHeight", s.cellHeight, 0.02f, 5.0f),
                                 range("agentRadius", s.agentRadius, 0.0f, 50.0f), range("agentHeight", s.agentHeight, 0.01f, 100.0f),
                                 range("agentClimb", s.agentClimb, 0.0f, 100.0f), range("agentMaxSlope", s.agentMaxSlope, 0.0f, 89.0f)})
        if (!m.empty()) return bad("settings: " + m);
    if (s.tileCells < 16 || s.tileCells > 512) return bad(fmt("settings: tileCells is %d, expected 16 to 512", s.tileCells));
    if (s.buildThreads < 0) return bad(fmt("settings: buildThreads is %d, expected 0 or more", s.buildThreads));
    if (g.indices.empty()) return bad(fmt("no walkable triangles (%zu vertices, 0 indices)", g.vertices.size()));
    if (g.indices.size() % 3 != 0) return bad(fmt("%zu indices is not a whole number of triangles", g.indices.size()));
    // Keeps the count of three floats per vertex, and so each vertex index, within the int that
    // Recast and Input use.
    if (g.vertices.size() > 0x7fffffff / 3) return bad("too many vertices");
    for (std::size_t i = 0; i < g.indices.size(); ++i)
        if (g.indices[i] >= g.vertices.size())
            return bad(fmt("triangle %zu uses vertex %u, but there are only %zu vertices", i / 3, g.indices[i],
                           g.vertices.size()));
    for (std::size_t i = 0; i < g.vertices.size(); ++i)
        if (!finite(g.vertices[i])) return bad(fmt("vertex %zu is not a finite position", i));
    for (std::size_t i = 0; i < g.boxes.size(); ++i) {
        const NavBox& b = g.boxes[i];
        if (!finite(b.center) || !finite(b.halfExtents) || !std::isfinite(b.yawDegrees) || b.halfExtents.x <= 0 ||
            b.halfExtents.y <= 0 || b.halfExtents.z <= 0)
            return bad(fmt("box %zu needs a finite centre and yaw and half extents above 0 (has %g, %g, %g)", i,
                           b.halfExtents.x, b.halfExtents.y, b.halfExtents.z));
    }
    for (std::size_t i = 0; i < g.cylinders.size(); ++i) {
        const NavCylinder& c = g.cylinders[i];
        // Written as !(radius > 0) rather than radius <= 0 so that NaN is refused as well.
        if (!finite(c.base) || !(c.radius > 0) || !(c.height > 0) || !std::isfinite(c.radius) || !std::isfinite(c.height))
            return bad(fmt("cylinder %zu needs a finite base and radius and height above 0 (has %g, %g)", i, c.radius,
                           c.height));
    }
    return true;
}

// out is written only after the last check, so a failed bake leaves it as it was. The steps depend
// on each other: the grid needs the copied triangles, and sharing them out needs both the grid and
// the border size from baseConfig. The hash in out is left to the caller.
bool NavBaker::bake(const NavGeometry& g, const NavBuildSettings& s, NavTileSet& out, std::string* error) {
    if (!validate(g, s, error)) return false;
    auto bad = [&](std::string msg) {
        if (error) *error = "navmesh build: " + msg;
        return false;
    };
    Input in;
    copyGround(g, in);
    in.base = baseConfig(s);
    if (std::string e = layOutGrid(s, in); !e.empty()) return bad(e);
    const std::vector<int> tileOf = assignTriangles(in);
    assignObstacles(g, s, tileOf, in);
    std::vector<TileResult> results = bakeTiles(in, s.buildThreads);
    if (std::string e = install(results, in, s, out); !e.empty()) return bad(e);
    return true;
}

}  // namespace hunt
