/*
 * Holds one Detour navmesh with its query object and crowd, and puts an id-based interface over
 * them. A mesh comes from a bake or a cache file; both paths end in Impl::install, which swaps in
 * the new mesh, query and crowd together or leaves the old ones in place. Calls that name an agent
 * turn its id into a slot through slotOf, and positions are matched to the mesh through snap.
 * Agent parameters and speeds are made finite and clamped before the crowd gets them.
 */
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/internal/NavBaker.h"
#include "platform/nav/internal/NavCrowd.h"
#include "platform/nav/internal/NavMeshCache.h"
#include "platform/nav/internal/NavTileSet.h"

namespace hunt {
namespace {

// An id is a slot in its low bits and the slot's generation above; a slot whose generation would
// wrap is retired, so no id ever names two agents.
constexpr int kSlotBits = 13;
// Slot 5 in generation 3 has the id 3 * 8192 + 5 = 24581; the mask gives 5 back and a shift by 13
// gives 3.
constexpr int kSlotMask = (1 << kSlotBits) - 1;
// 18 bits of generation and 13 of slot fill the 31 value bits of an int, so the largest id is
// still positive and cannot be taken for kNoAgent.
constexpr std::uint32_t kMaxGeneration = (1u << (31 - kSlotBits)) - 1;
constexpr int kWorldNodes = 4096;
// Most polygons in a path that reachable looks at; a longer path does not get to its goal polygon
// within the buffer and reads as unreachable.
constexpr int kReachMaxPath = 2048;

// Folds bytes in one after another by xor and multiply, so the order of the values matters. A
// float goes in as its bits: 0 and -0 differ.
class Hasher {
public:
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void put(const T& v) { bytes(&v, sizeof v); }
    void put(glm::vec3 v) {
        put(v.x);
        put(v.y);
        put(v.z);
    }
};

// Infinities and NaN take the fallback, not the nearest bound: with bounds 0 and 1e4, 1e6 becomes
// 1e4 but infinity becomes the fallback. std::clamp alone would let NaN through.
float sane(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

NavAgentParams sanitize(const NavAgentParams& p) {
    const NavAgentParams d;
    NavAgentParams s;
    s.radius = sane(p.radius, 0.01f, 50.0f, d.radius);
    s.height = sane(p.height, 0.01f, 100.0f, d.height);
    s.acceleration = sane(p.acceleration, 0.01f, 1e4f, d.acceleration);
    s.turnSpeed = sane(p.turnSpeed, 0.0f, 1e5f, d.turnSpeed);
    s.stoppingDistance = sane(p.stoppingDistance, 0.0f, 1e4f, d.stoppingDistance);
    s.maxSpeed = sane(p.maxSpeed, 0.0f, 1e4f, d.maxSpeed);
    return s;
}

void toArray(glm::vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

glm::vec3 fromArray(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

// Owns the Detour objects. generation and retired belong to the slots rather than to the crowd, so
// they outlive a change of navmesh and old ids stay invalid on the new one.
struct NavWorld::Impl {
    NavCrowdSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<NavCrowd> crowd;
    dtQueryFilter filter;
    std::uint64_t hash = 0;
    std::vector<std::uint32_t> generation;
    std::vector<bool> retired;
    NavUpdateStats stats;
    int maxAgents = 0;

    ~Impl() { release(); }

    void release() {
        // The crowd and the query were set up on the mesh, so they go before it.
        crowd.reset();
        dtFreeNavMeshQuery(query);
        query = nullptr;
        dtFreeNavMesh(mesh);
        mesh = nullptr;
    }

    // Gives the slot of a live agent, or -1. The slot is compared with maxAgents before it indexes
    // anything, since 13 bits can name more slots than the crowd has.
    int slotOf(int id) const {
        if (id < 0 || !crowd) return -1;
        const int slot = id & kSlotMask;
        const auto gen = static_cast<std::uint32_t>(id) >> kSlotBits;
        if (slot >= maxAgents || !crowd->active(slot) || generation[static_cast<std::size_t>(slot)] != gen) return -1;
        return slot;
    }

    // Agents of the old mesh die with it: their generations move on.
    void endAgents() {
        if (!crowd) return;
        for (int s = 0; s < maxAgents; ++s)
            if (crowd->active(s)) bumpGeneration(s);
    }

    void bumpGeneration(int slot) {
        std::uint32_t& g = generation[static_cast<std::size_t>(slot)];
        // At the last generation the slot is only marked here; whoever goes on using a crowd must
        // also call its retire, as removeAgent and install do.
        if (g >= kMaxGeneration) retired[static_cast<std::size_t>(slot)] = true;
        else ++g;
    }

    // Everything new is made before anything old is touched, so a failure leaves the old mesh, its
    // agents and its hash as they were.
    bool install(NavTileSet& tiles, std::string* error) {
        dtNavMesh* m = tiles.createMesh(error);
        if (!m) return false;
        dtNavMeshQuery* q = dtAllocNavMeshQuery();
        auto c = std::make_unique<NavCrowd>();
        if (!q || dtStatusFailed(q->init(m, kWorldNodes)) || !c->init(m, settings)) {
            dtFreeNavMeshQuery(q);
            c.reset();
            dtFreeNavMesh(m);
            if (error) *error = "navmesh: out of memory for queries and the crowd";
            return false;
        }
        // Needs the old crowd to see which slots are active, so it comes before release.
        endAgents();
        release();
        mesh = m;
        query = q;
        crowd = std::move(c);
        hash = tiles.hash;
        for (int s = 0; s < maxAgents; ++s)
            if (retired[static_cast<std::size_t>(s)]) crowd->retire(s);
        return true;
    }

    // Looks for the polygon nearest p in a box reaching searchExtents to either side. Detour
    // reports success with a zero reference when the box holds no polygon, so both are checked;
    // ref and out are a result only when this returns true.
    bool snap(glm::vec3 p, dtPolyRef* ref, float* out) const {
        if (!query) return false;
        float c[3], ext[3];
        toArray(p, c);
        toArray(settings.searchExtents, ext);
        *ref = 0;
        if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, ref, out)) || *ref == 0) return false;
        return true;
    }
};

NavWorld::NavWorld(const NavCrowdSettings& crowd) : impl_(std::make_unique<Impl>()) {
    impl_->settings = crowd;
    // An id has room for 8192 slots, so a request for 10000 agents gives 8192 and one for 0 gives
    // 1. The crowd is made from the clamped count.
    impl_->maxAgents = std::clamp(crowd.maxAgents, 1, 1 << kSlotBits);
    impl_->settings.maxAgents = impl_->maxAgents;
    impl_->generation.assign(static_cast<std::size_t>(impl_->maxAgents), 1);
    impl_->retired.assign(static_cast<std::size_t>(impl_->maxAgents), false);
}

NavWorld::~NavWorld() = default;

bool NavWorld::build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string* error) {
    NavTileSet tiles;
    if (!NavBaker::bake(geometry, settings, tiles, error)) return false;
    tiles.hash = contentHash(geometry, settings);
    return impl_->install(tiles, error);
}

// Each list goes in after its length, so values cannot move from one list to the next unnoticed.
// buildThreads is left out because the thread count does not change the baked tiles.
std::uint64_t NavWorld::contentHash(const NavGeometry& g, const NavBuildSettings& s) {
    Hasher h;
    const char tag[] = "hunt navmesh bake 1";
    h.bytes(tag, sizeof tag);
    h.put(s.cellSize);
    h.put(s.cellHeight);
    h.put(s.agentRadius);
    h.put(s.agentHeight);
    h.put(s.agentClimb);
    h.put(s.agentMaxSlope);
    h.put(s.tileCells);
    h.put(static_cast<std::uint64_t>(g.vertices.size()));
    for (glm::vec3 v : g.vertices) h.put(v);
    h.put(static_cast<std::uint64_t>(g.indices.size()));
    if (!g.indices.empty()) h.bytes(g.indices.data(), g.indices.size() * sizeof(std::uint32_t));
    h.put(static_cast<std::uint64_t>(g.boxes.size()));
    for (const NavBox& b : g.boxes) {
        h.put(b.center);
        h.put(b.halfExtents);
        h.put(b.yawDegrees);
    }
    h.put(static_cast<std::uint64_t>(g.cylinders.size()));
    for (const NavCylinder& c : g.cylinders) {
        h.put(c.base);
        h.put(c.radius);
        h.put(c.height);
    }
    return h.h;
}

std::uint64_t NavWorld::hash() const { return impl_->mesh ? impl_->hash : 0; }

bool NavWorld::saveCache(const std::string& path, std::string* error) const {
    if (!impl_->mesh) {
        if (error) *error = "navmesh cache " + path + ": there is no navmesh to save";
        return false;
    }
    return NavMeshCache::save(*impl_->mesh, impl_->hash, path, error);
}

bool NavWorld::loadCache(const std::string& path, std::uint64_t expectedHash, std::string* error) {
    NavTileSet tiles;
    if (!NavMeshCache::load(path, expectedHash, tiles, error)) return false;
    return impl_->install(tiles, error);
}

bool NavWorld::buildCached(const NavGeometry& geometry, const NavBuildSettings& settings, const std::string& path,
                           std::string* error, bool* fromCache, std::string* discarded) {
    if (fromCache) *fromCache = false;
    if (discarded) discarded->clear();
    if (!NavBaker::validate(geometry, settings, error)) return false;
    std::string why;
    // The reason a cache was refused goes to why, not to *error, because the bake below may still
    // succeed.
    if (loadCache(path, contentHash(geometry, settings), &why)) {
        if (fromCache) *fromCache = true;
        return true;
    }
    // No file is the usual first run; anything else at the path is worth a word.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as something there. The
    // error code form keeps a path that cannot be examined from throwing.
    if (discarded && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) *discarded = why;
    if (!build(geometry, settings, error)) return false;
    saveCache(path, nullptr);
    return true;
}

bool NavWorld::ready() const { return impl_->mesh != nullptr; }

int NavWorld::tileCount() const {
    int n = 0;
    if (!impl_->mesh) return 0;
    // The const pointer selects Detour's public getTile; the overload for a mesh that is not const
    // is private.
    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

int NavWorld::polygonCount() const {
    int n = 0;
    if (!impl_->mesh) return 0;
    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

int NavWorld::addAgent(glm::vec3 pos, const NavAgentParams& params) {
    dtPolyRef ref;
    float p[3];
    if (!impl_->crowd || !impl_->snap(pos, &ref, p)) return kNoAgent;
    const int slot = impl_->crowd->add(ref, p, sanitize(params));
    if (slot < 0) return kNoAgent;
    return static_cast<int>(impl_->generation[static_cast<std::size_t>(slot)] << kSlotBits) | slot;
}

void NavWorld::removeAgent(int id) {
    const int slot = impl_->slotOf(id);
    if (slot < 0) return;
    // Bumping first decides whether this was the slot's last generation; retire then follows
    // remove, so that the emptied slot is not given out again.
    impl_->bumpGeneration(slot);
    impl_->crowd->remove(slot);
    if (impl_->retired[static_cast<std::size_t>(slot)]) impl_->crowd->retire(slot);
}

bool NavWorld::valid(int id) const { return impl_->slotOf(id) >= 0; }

std::size_t NavWorld::agentCount() const {
    return impl_->crowd ? static_cast<std::size_t>(impl_->crowd->liveCount()) : 0;
}

int NavWorld::capacity() const { return impl_->maxAgents; }

void NavWorld::setParams(int id, const NavAgentParams& params) {
    const int slot = impl_->slotOf(id);
    if (slot >= 0) impl_->crowd->setParams(slot, sanitize(params));
}

void NavWorld::setSpeed(int id, float speed) {
    const int slot = impl_->slotOf(id);
    if (slot >= 0) impl_->crowd->setSpeed(slot, sane(speed, 0.0f, 1e4f, 0.0f));
}

float NavWorld::speed(int id) const {
    const int slot = impl_->slotOf(id);
    return slot >= 0 ? impl_->crowd->agent(slot).speed : 0.0f;
}

bool NavWorld::setDestination(int id, glm::vec3 dest) {
    const int slot = impl_->slotOf(id);
    if (slot < 0) return false;
    const NavCrowd::Agent& a = impl_->crowd->agent(slot);
    // Compares with the point asked for, not the snapped one, which may lie some way off. Within
    // 0.001 units (1e-6 squared) the call ends before any mesh search or new path.
    if (a.state != NavCrowd::State::Idle) {
        const glm::vec3 d = dest - fromArray(a.requested);
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f) return true;
    }
    dtPolyRef ref;
    float p[3], req[3];
    if (!impl_->snap(dest, &ref, p)) return false;
    toArray(dest, req);
    impl_->crowd->setTarget(slot, req, ref, p);
    return true;
}

void NavWorld::clearDestination(int id) {
    const int slot = impl_->slotOf(id);
    if (slot >= 0) impl_->crowd->clearTarget(slot);
}

glm::vec3 NavWorld::destination(int id) const {
    const int slot = impl_->slotOf(id);
    if (slot < 0) return glm::vec3(0.0f);
    const NavCrowd::Agent& a = impl_->crowd->agent(slot);
    return fromArray(a.state == NavCrowd::State::Idle ? a.pos : a.targetPos);
}

bool NavWorld::hasDestination(int id) const {
    const int slot = impl_->slotOf(id);
    if (slot < 0) return false;
    const NavCrowd::State s = impl_->crowd->agent(slot).state;
    return s == NavCrowd::State::Requesting || s == NavCrowd::State::Queued || s == NavCrowd::State::Moving;
}

bool NavWorld::warp(int id, glm::vec3 pos) {
    const int slot = impl_->slotOf(id);
    dtPolyRef ref;
    float p[3];
    if (slot < 0 || !impl_->snap(pos, &ref, p)) return false;
    impl_->crowd->warp(slot, ref, p);
    return true;
}

glm::vec3 NavWorld::position(int id) const {
    const int slot = impl_->slotOf(id);
    if (slot < 0) return glm::vec3(0.0f);
    // An agent waiting for its band's next step is shown where its velocity has carried it meanwhile.
    const NavCrowd::Agent& a = impl_->crowd->agent(slot);
    // With a velocity of 3 units/s and 0.05 s pending, the agent shows 0.15 units ahead of its
    // stored position.
    return fromArray(a.pos) + fromArray(a.vel) * a.pending;
}

glm::vec3 NavWorld::velocity(int id) const {
    const int slot = impl_->slotOf(id);
    return slot >= 0 ? fromArray(impl_->crowd->agent(slot).vel) : glm::vec3(0.0f);
}

glm::vec3 NavWorld::heading(int id) const {
    const int slot = impl_->slotOf(id);
    if (slot < 0) return glm::vec3(0.0f);
    const float yaw = impl_->crowd->agent(slot).yaw;
    // Yaw 0 faces +Z and a quarter turn faces +X, where the sine is 1 and the cosine 0.
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

float NavWorld::yawDegrees(int id) const {
    const int slot = impl_->slotOf(id);
    return slot >= 0 ? impl_->crowd->agent(slot).yaw * (180.0f / 3.14159265358979f) : 0.0f;
}

void NavWorld::setYawDegrees(int id, float degrees) {
    const int slot = impl_->slotOf(id);
    if (slot >= 0 && std::isfinite(degrees)) impl_->crowd->setYaw(slot, degrees * (3.14159265358979f / 180.0f));
}

glm::vec3 NavWorld::nearestPoint(glm::vec3 p) const {
    glm::vec3 out;
    return findNearestPoint(p, &out) ? out : p;
}

bool NavWorld::findNearestPoint(glm::vec3 p, glm::vec3* out) const {
    dtPolyRef ref;
    float q[3];
    if (!impl_->snap(p, &ref, q)) return false;
    if (out) *out = fromArray(q);
    return true;
}

bool NavWorld::reachable(glm::vec3 a, glm::vec3 b) const {
    dtPolyRef ra, rb;
    float pa[3], pb[3];
    if (!impl_->snap(a, &ra, pa) || !impl_->snap(b, &rb, pb)) return false;
    std::vector<dtPolyRef> path(kReachMaxPath);
    int n = 0;
    const dtStatus st = impl_->query->findPath(ra, rb, pa, pb, &impl_->filter, path.data(), &n, kReachMaxPath);
    // Detour also succeeds with a partial path, which ends at the polygon it found nearest the
    // goal, so only a last polygon equal to b's counts. n is checked first because it indexes the
    // array.
    return dtStatusSucceed(st) && n > 0 && path[static_cast<std::size_t>(n - 1)] == rb;
}

void NavWorld::update(float dt, glm::vec3 focus) {
    if (impl_->crowd) impl_->crowd->update(dt, &focus, impl_->stats);
}

void NavWorld::update(float dt) {
    if (impl_->crowd) impl_->crowd->update(dt, nullptr, impl_->stats);
}

const NavUpdateStats& NavWorld::lastUpdate() const { return impl_->stats; }

}  // namespace hunt
