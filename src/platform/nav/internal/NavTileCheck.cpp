#include "platform/nav/internal/NavTileCheck.h"

#include <cmath>
#include <cstdint>

#include <DetourCommon.h>

namespace hunt {
namespace {

constexpr std::int64_t kMaxCount = 1 << 24;    // any count above this cannot fit a cache file
constexpr int kMaxTileCoordinate = 1 << 20;    // tile grid positions; Detour steps to neighbours by +-1
constexpr unsigned kMaxIdBits = 22;            // tile and polygon bits of a reference (Detour keeps 10 for salt)
// Coordinates beyond this are no world of ours; within it, Detour's squared distances stay finite.
constexpr float kMaxCoordinate = 1e6f;

std::uint64_t align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

// Finite and inside the world: every float a tile holds that Detour measures distances with.
bool finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > kMaxCoordinate) return false;
    return true;
}

unsigned bitsFor(unsigned n) {
    unsigned bits = 0;
    while ((1u << bits) < n) ++bits;
    return bits;
}

// Where Detour puts each section of a tile, from the header's counts.
struct Layout {
    std::uint64_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0, bvTree = 0,
                  offMeshCons = 0, end = 0;
};

// True when the polygon's corners turn one way only, seen from above (Detour's ray and point tests
// assume convex polygons), and it has an area.
bool convex(const dtPoly& p, const float* verts) {
    int turn = 0;
    double area = 0;
    for (int i = 0; i < p.vertCount; ++i) {
        const float* a = &verts[3 * p.verts[i]];
        const float* b = &verts[3 * p.verts[(i + 1) % p.vertCount]];
        const float* c = &verts[3 * p.verts[(i + 2) % p.vertCount]];
        const double cross = (static_cast<double>(b[0]) - a[0]) * (static_cast<double>(c[2]) - b[2]) -
                             (static_cast<double>(b[2]) - a[2]) * (static_cast<double>(c[0]) - b[0]);
        const int sign = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (sign != 0 && turn != 0 && sign != turn) return false;
        if (sign != 0) turn = sign;
        area += static_cast<double>(a[0]) * b[2] - static_cast<double>(b[0]) * a[2];
    }
    return area != 0;
}

// True when the neighbour across edge j of polygon i shares that edge's two corners and names i back
// across it: a ray leaving i there enters the neighbour where it left, so Detour's walks across
// neighbours move on instead of going round for ever.
bool sharesEdge(const dtPoly* polys, int i, int j) {
    const dtPoly& p = polys[i];
    const dtPoly& q = polys[p.neis[j] - 1];
    const unsigned short a = p.verts[j], b = p.verts[(j + 1) % p.vertCount];
    for (int k = 0; k < q.vertCount; ++k)
        if (q.verts[k] == b && q.verts[(k + 1) % q.vertCount] == a) return q.neis[k] == i + 1;
    return false;
}

Layout layoutOf(const dtMeshHeader& h) {
    Layout l;
    l.verts = align4(sizeof(dtMeshHeader));
    l.polys = l.verts + align4(sizeof(float) * 3 * static_cast<std::uint64_t>(h.vertCount));
    l.links = l.polys + align4(sizeof(dtPoly) * static_cast<std::uint64_t>(h.polyCount));
    l.detailMeshes = l.links + align4(sizeof(dtLink) * static_cast<std::uint64_t>(h.maxLinkCount));
    l.detailVerts = l.detailMeshes + align4(sizeof(dtPolyDetail) * static_cast<std::uint64_t>(h.detailMeshCount));
    l.detailTris = l.detailVerts + align4(sizeof(float) * 3 * static_cast<std::uint64_t>(h.detailVertCount));
    l.bvTree = l.detailTris + align4(4 * static_cast<std::uint64_t>(h.detailTriCount));
    l.offMeshCons = l.bvTree + align4(sizeof(dtBVNode) * static_cast<std::uint64_t>(h.bvNodeCount));
    l.end = l.offMeshCons + align4(sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(h.offMeshConCount));
    return l;
}

std::string headerProblem(const dtMeshHeader& h, std::size_t size, const dtNavMeshParams& params) {
    if (h.magic != DT_NAVMESH_MAGIC) return "is not a Detour tile (magic differs)";
    if (h.version != DT_NAVMESH_VERSION)
        return "is Detour tile version " + std::to_string(h.version) + ", expected " + std::to_string(DT_NAVMESH_VERSION);
    const struct {
        const char* name;
        int value;
    } counts[] = {{"polyCount", h.polyCount},           {"vertCount", h.vertCount},
                  {"maxLinkCount", h.maxLinkCount},     {"detailMeshCount", h.detailMeshCount},
                  {"detailVertCount", h.detailVertCount}, {"detailTriCount", h.detailTriCount},
                  {"bvNodeCount", h.bvNodeCount},       {"offMeshConCount", h.offMeshConCount},
                  {"offMeshBase", h.offMeshBase}};
    for (const auto& c : counts)
        if (c.value < 0 || c.value > kMaxCount) return std::string(c.name) + " " + std::to_string(c.value) + " is out of range";
    const std::uint64_t expected = layoutOf(h).end;
    if (expected != size)
        return "its counts need " + std::to_string(expected) + " bytes but it holds " + std::to_string(size);
    if (h.polyCount > params.maxPolys)
        return "polyCount " + std::to_string(h.polyCount) + " is more than the mesh's " + std::to_string(params.maxPolys);
    // Detour links every polygon edge from this pool and writes the pool's last entry unchecked.
    if (h.maxLinkCount < 1) return "maxLinkCount is 0";
    if (h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase)
        return "offMeshBase " + std::to_string(h.offMeshBase) + " and offMeshConCount " + std::to_string(h.offMeshConCount) +
               " do not fit " + std::to_string(h.polyCount) + " polygons";
    if (h.detailMeshCount < h.offMeshBase || h.detailMeshCount > h.polyCount)
        return "detailMeshCount " + std::to_string(h.detailMeshCount) + " does not cover its " + std::to_string(h.offMeshBase) +
               " ground polygons";
    for (int v : {h.x, h.y, h.layer})
        if (v < -kMaxTileCoordinate || v > kMaxTileCoordinate) return "tile position " + std::to_string(v) + " is out of range";
    if (!finite(&h.walkableHeight, 1) || !finite(&h.walkableRadius, 1) || !finite(&h.walkableClimb, 1) ||
        !finite(h.bmin, 3) || !finite(h.bmax, 3) || !finite(&h.bvQuantFactor, 1))
        return "header holds a number that is not finite or is out of range";
    for (int i = 0; i < 3; ++i) {
        if (h.bmin[i] > h.bmax[i]) return "its bounds are inside out";
        // Detour quantises query boxes to 16 bits with this factor.
        if (h.bvQuantFactor < 0 || static_cast<double>(h.bmax[i] - h.bmin[i]) * h.bvQuantFactor > 65535.0)
            return "bvQuantFactor does not fit its bounds";
    }
    return {};
}

}  // namespace

std::string NavTileCheck::paramsProblem(const dtNavMeshParams& p) {
    if (!finite(p.orig, 3) || !finite(&p.tileWidth, 1) || !finite(&p.tileHeight, 1) || p.tileWidth <= 0 ||
        p.tileHeight <= 0)
        return "mesh origin or tile size is not a finite positive number";
    if (p.maxTiles <= 0 || p.maxPolys <= 0 || p.maxTiles > (1 << kMaxIdBits) || p.maxPolys > (1 << kMaxIdBits) ||
        bitsFor(static_cast<unsigned>(p.maxTiles)) + bitsFor(static_cast<unsigned>(p.maxPolys)) > kMaxIdBits)
        return "mesh of " + std::to_string(p.maxTiles) + " tiles of " + std::to_string(p.maxPolys) +
               " polygons is out of range";
    return {};
}

std::string NavTileCheck::problem(const unsigned char* data, std::size_t size, const dtNavMeshParams& params) {
    if (size < sizeof(dtMeshHeader)) return "is shorter than a tile header";
    const auto& h = *reinterpret_cast<const dtMeshHeader*>(data);
    if (std::string why = headerProblem(h, size, params); !why.empty()) return why;

    const Layout l = layoutOf(h);
    const auto* verts = reinterpret_cast<const float*>(data + l.verts);
    const auto* polys = reinterpret_cast<const dtPoly*>(data + l.polys);
    const auto* details = reinterpret_cast<const dtPolyDetail*>(data + l.detailMeshes);
    const auto* detailVerts = reinterpret_cast<const float*>(data + l.detailVerts);
    const auto* detailTris = data + l.detailTris;
    const auto* nodes = reinterpret_cast<const dtBVNode*>(data + l.bvTree);
    const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(data + l.offMeshCons);

    if (!finite(verts, 3 * h.vertCount) || !finite(detailVerts, 3 * h.detailVertCount))
        return "a vertex is not finite or lies outside the world";
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        const std::string at = "polygon " + std::to_string(i);
        const bool ground = p.getType() == DT_POLYTYPE_GROUND;
        if (!ground && p.getType() != DT_POLYTYPE_OFFMESH_CONNECTION) return at + " has an unknown type";
        if (ground ? p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON : p.vertCount != 2)
            return at + " has " + std::to_string(p.vertCount) + " vertices";
        // Detour finds a ground polygon's detail mesh by the polygon's index.
        if (ground && i >= h.detailMeshCount) return at + " is ground but has no detail mesh";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return at + " uses vertex " + std::to_string(p.verts[j]) + " of " + std::to_string(h.vertCount);
            const unsigned nei = p.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && static_cast<int>(nei) > h.polyCount)
                return at + " has neighbour " + std::to_string(nei - 1) + " of " + std::to_string(h.polyCount);
        }
        if (!ground) continue;
        if (!convex(p, verts)) return at + " is not convex";
        const dtPolyDetail& d = details[i];
        if (static_cast<std::int64_t>(d.vertBase) + d.vertCount > h.detailVertCount ||
            static_cast<std::int64_t>(d.triBase) + d.triCount > h.detailTriCount)
            return at + ": its detail mesh lies outside the detail arrays";
        // Detour's nearest point to a polygon lies on an edge of its detail triangles, one on the polygon's
        // boundary when the point is outside: it reads through a null pointer when there is none.
        if (d.triCount == 0) return at + ": its detail mesh has no triangles";
        bool boundary = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = detailTris + 4 * (static_cast<std::size_t>(d.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= p.vertCount + d.vertCount) return at + ": detail triangle " + std::to_string(t) + " uses a vertex it does not have";
                boundary = boundary || (((tri[3] >> (2 * k)) & 0x3) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        if (!boundary) return at + ": its detail mesh has no edge on the polygon's boundary";
    }
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        for (int j = 0; p.getType() == DT_POLYTYPE_GROUND && j < p.vertCount; ++j) {
            const unsigned nei = p.neis[j];
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            if (polys[nei - 1].getType() != DT_POLYTYPE_GROUND || !sharesEdge(polys, i, j))
                return "polygon " + std::to_string(i) + " and its neighbour " + std::to_string(nei - 1) + " do not share edge " +
                       std::to_string(j);
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int index = nodes[i].i;
        // A leaf names a polygon; an escape skips forward over a subtree, never past the end.
        if (index >= 0 ? index >= h.polyCount : static_cast<std::int64_t>(i) - index > h.bvNodeCount)
            return "bounding volume node " + std::to_string(i) + " points outside the tree";
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& c = cons[i];
        if (c.poly >= h.polyCount || polys[c.poly].getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
            return "off-mesh connection " + std::to_string(i) + " names polygon " + std::to_string(c.poly) +
                   ", which is not a connection";
        if (!finite(c.pos, 6) || !std::isfinite(c.rad) || c.rad < 0)
            return "off-mesh connection " + std::to_string(i) + " holds a number that is not finite or is out of range";
    }
    return {};
}

}  // namespace hunt
