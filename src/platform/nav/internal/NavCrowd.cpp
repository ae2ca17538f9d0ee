#include "platform/nav/internal/NavCrowd.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

namespace hunt {
namespace {

constexpr float kArriveEpsilon = 0.05f;     // world units
constexpr float kTouchScale = 1.5f;         // centres this many radii sums apart still count as touching
constexpr float kMaxStep = 0.25f;           // seconds; longer gaps are not caught up
constexpr int kCollisionIterations = 3;
constexpr float kCollisionResolveFactor = 0.7f;
constexpr float kShortcutRangeScale = 30.0f;  // raycast reach as a multiple of the radius
constexpr int kQuickPathMax = 32;
constexpr int kQuickSearchesPerUpdate = 64;
constexpr int kLocalNodes = 512;
constexpr int kTruncatedReplanPolys = 8;
constexpr int kGridQueryMax = 32;
constexpr float kAvoidHorizon = 2.5f;       // seconds ahead a neighbour counts as a threat (the sampler's horizon)
constexpr float kThreatScale = 1.5f;        // closest approach, in radii sums, that still counts as a threat
constexpr int kMaxSegments = 8;  // what a local boundary keeps
constexpr float kCornerRefresh = 0.25f;     // seconds a set of path corners is trusted at most
constexpr float kPi = 3.14159265358979f;
// Avoidance can hold agents in a jam (two meeting head-on beside a herd at its target, each giving
// way to the other for ever). One that has made less than a quarter of the way it wanted for a
// moment walks its way for a while, veering a little, every agent to the same side (so two that meet
// head on pass each other), and is kept apart from the others only by the collision push. Near the end of its path it is joining a herd gathered there, not jammed.
constexpr float kStallShare = 0.25f;
constexpr float kStallMinSpeed = 0.2f;  // units/s wanted, below which it is not counted as stalled
constexpr float kStallTime = 0.4f;      // seconds
constexpr float kPushTime = 1.0f;       // seconds
constexpr float kPushVeer = 0.5f;       // radians it veers by while pushing
constexpr float kHerdRadii = 6.0f;      // path ends nearer than this many radii: no stall is counted

float dist2DSqr(const float* a, const float* b) {
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

float wrapAngle(float a) {
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

}  // namespace

NavCrowd::~NavCrowd() {
    dtFreeNavMeshQuery(query_);
    dtFreeProximityGrid(grid_);
    dtFreeObstacleAvoidanceQuery(avoider_);
}

bool NavCrowd::init(const dtNavMesh* mesh, const NavCrowdSettings& settings) {
    settings_ = settings;
    settings_.maxPathPolys = std::clamp(settings_.maxPathPolys, 16, 4096);
    settings_.pathSearchNodes = std::clamp(settings_.pathSearchNodes, 64, 65535);
    settings_.quickSearchIterations = std::max(1, settings_.quickSearchIterations);
    settings_.pathIterationsPerUpdate = std::max(1, settings_.pathIterationsPerUpdate);
    settings_.maxAgentRadius = std::max(0.01f, settings_.maxAgentRadius);
    for (NavLodLevel& l : settings_.lod) {
        l.updateInterval = std::clamp(l.updateInterval, 1, 16);
        l.maxNeighbours = std::clamp(l.maxNeighbours, 0, kMaxNeighbours);
        l.queryRangeScale = std::max(0.1f, l.queryRangeScale);
        l.avoidanceDivs = std::clamp(l.avoidanceDivs, 1, DT_MAX_PATTERN_DIVS);
        l.avoidanceRings = std::clamp(l.avoidanceRings, 1, DT_MAX_PATTERN_RINGS);
        l.avoidanceDepth = std::clamp(l.avoidanceDepth, 1, 5);
    }
    maxAgents_ = std::clamp(settings.maxAgents, 1, 8192);
    agents_ = std::make_unique<Agent[]>(static_cast<std::size_t>(maxAgents_));
    for (int i = 0; i < maxAgents_; ++i)
        if (!agents_[i].corridor.init(settings_.maxPathPolys)) return false;
    live_.clear();
    live_.reserve(static_cast<std::size_t>(maxAgents_));
    liveIndex_.assign(static_cast<std::size_t>(maxAgents_), -1);
    due_.reserve(static_cast<std::size_t>(maxAgents_));
    freeSlots_.clear();
    for (int i = maxAgents_ - 1; i >= 0; --i) freeSlots_.push_back(i);

    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh, kLocalNodes))) return false;
    if (!fitGrid(0)) return false;
    avoider_ = dtAllocObstacleAvoidanceQuery();
    if (!avoider_ || !avoider_->init(kMaxNeighbours, kMaxSegments)) return false;
    if (!planner_.init(mesh, settings_.pathSearchNodes, settings_.maxPathPolys, maxAgents_)) return false;
    merge_.assign(static_cast<std::size_t>(settings_.maxPathPolys), 0);
    for (std::size_t b = 0; b < avoidance_.size(); ++b) {
        const NavLodLevel& l = settings_.lod[b];
        dtObstacleAvoidanceParams& p = avoidance_[b];
        p.velBias = 0.4f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = kAvoidHorizon;
        p.gridSize = 33;
        p.adaptiveDivs = static_cast<unsigned char>(l.avoidanceDivs);
        p.adaptiveRings = static_cast<unsigned char>(l.avoidanceRings);
        p.adaptiveDepth = static_cast<unsigned char>(l.avoidanceDepth);
    }
    fetchFn_ = [this](int slot, NavPathPlanner::Request& rq) { return fetch(slot, rq); };
    deliverFn_ = [this](int slot, std::uint32_t serial, const dtPolyRef* path, int count, dtStatus status) {
        deliver(slot, serial, path, count, status);
    };
    frame_ = 0;
    return true;
}

int NavCrowd::add(dtPolyRef ref, const float* pos, const NavAgentParams& params) {
    if (freeSlots_.empty()) return -1;
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    Agent& a = agents_[slot];
    a.active = true;
    a.state = State::Idle;
    a.partial = a.truncated = false;
    a.params = params;
    a.speed = params.maxSpeed;
    a.corridor.reset(ref, pos);
    a.boundary.reset();
    a.boundaryValid = false;
    dtVcopy(a.pos, pos);
    dtVcopy(a.npos, pos);
    dtVset(a.vel, 0, 0, 0);
    dtVset(a.dvel, 0, 0, 0);
    dtVset(a.nvel, 0, 0, 0);
    dtVset(a.disp, 0, 0, 0);
    a.yaw = 0;
    a.targetRef = 0;
    dtVcopy(a.targetPos, pos);
    dtVcopy(a.requested, pos);
    ++a.serial;
    a.ncorners = a.nneis = 0;
    a.cornersValid = false;
    a.pending = a.stepDt = 0;
    a.stepFrame = 0;
    a.band = 0;
    a.shortcutTimer = a.replanTimer = 0;
    a.stalled = a.pushing = 0;
    liveIndex_[static_cast<std::size_t>(slot)] = static_cast<int>(live_.size());
    live_.push_back(slot);
    return slot;
}

void NavCrowd::remove(int slot) {
    if (!active(slot)) return;
    Agent& a = agents_[slot];
    a.active = false;
    ++a.serial;
    const int idx = liveIndex_[static_cast<std::size_t>(slot)];
    const int last = live_.back();
    live_[static_cast<std::size_t>(idx)] = last;
    liveIndex_[static_cast<std::size_t>(last)] = idx;
    live_.pop_back();
    liveIndex_[static_cast<std::size_t>(slot)] = -1;
    freeSlots_.push_back(slot);
}

void NavCrowd::retire(int slot) {
    auto it = std::find(freeSlots_.begin(), freeSlots_.end(), slot);
    if (it != freeSlots_.end()) freeSlots_.erase(it);
}

void NavCrowd::setParams(int slot, const NavAgentParams& params) {
    agents_[slot].params = params;
    agents_[slot].speed = params.maxSpeed;
}

void NavCrowd::setYaw(int slot, float radians) { agents_[slot].yaw = wrapAngle(radians); }

void NavCrowd::setTarget(int slot, const float* requested, dtPolyRef ref, const float* pos) {
    Agent& a = agents_[slot];
    dtVcopy(a.requested, requested);
    a.targetRef = ref;
    dtVcopy(a.targetPos, pos);
    ++a.serial;
    a.state = State::Requesting;
    a.partial = a.truncated = false;
}

void NavCrowd::clearTarget(int slot) {
    Agent& a = agents_[slot];
    ++a.serial;
    a.state = State::Idle;
    a.targetRef = 0;
    a.partial = a.truncated = false;
    a.ncorners = 0;
    a.cornersValid = false;
    a.corridor.reset(a.corridor.getFirstPoly(), a.pos);
}

void NavCrowd::warp(int slot, dtPolyRef ref, const float* pos) {
    Agent& a = agents_[slot];
    a.corridor.reset(ref, pos);
    dtVcopy(a.pos, pos);
    dtVcopy(a.npos, pos);
    dtVset(a.vel, 0, 0, 0);
    dtVset(a.dvel, 0, 0, 0);
    a.boundaryValid = false;
    a.ncorners = 0;
    a.cornersValid = false;
    if (a.state != State::Idle) {
        ++a.serial;
        a.state = State::Requesting;
    }
}

float NavCrowd::queryRange(const Agent& a) const {
    return a.params.radius * settings_.lod[static_cast<std::size_t>(a.band)].queryRangeScale;
}

bool NavCrowd::fitGrid(std::size_t agents) {
    // Each agent covers at most four cells of the grid. Clearing costs the grid's size every
    // frame, so it holds room for the agents there are, not for the most there could be.
    const int wanted = std::max(kLeastGridItems, static_cast<int>(agents) * 4);
    if (grid_ && wanted <= gridItems_ && wanted * 8 > gridItems_) return true;
    int items = kLeastGridItems;
    while (items < wanted) items *= 2;
    dtFreeProximityGrid(grid_);
    grid_ = dtAllocProximityGrid();
    gridItems_ = items;
    return grid_ && grid_->init(items, settings_.maxAgentRadius * 3.0f);
}

void NavCrowd::update(float dt, const glm::vec3* focus, NavUpdateStats& stats) {
    stats = NavUpdateStats{};
    stats.agents = liveCount();
    if (!(dt > 0)) return;
    ++frame_;
    if (!pickBands(dt, focus)) return;
    planPaths(stats);
    steerDue();
    replanSome();
    avoidDue(stats);
    integrateDue();
    resolveCollisions();
    for (int slot : due_) finishStep(agents_[slot]);
    stats.stepped = static_cast<int>(due_.size());
}

bool NavCrowd::pickBands(float dt, const glm::vec3* focus) {
    due_.clear();
    if (!fitGrid(live_.size())) return false;
    grid_->clear();
    std::array<float, NavCrowdSettings::kBands> bandDist2;
    for (std::size_t b = 0; b < bandDist2.size(); ++b) {
        const float d = settings_.lod[b].maxDistance;
        bandDist2[b] = d < 1e18f ? d * d : 1e36f;
    }
    for (int slot : live_) {
        Agent& a = agents_[slot];
        a.pending += dt;
        const float dx = focus ? a.pos[0] - focus->x : 0.0f, dz = focus ? a.pos[2] - focus->z : 0.0f;
        const float d2 = dx * dx + dz * dz;
        a.band = 0;
        while (a.band + 1 < NavCrowdSettings::kBands && d2 >= bandDist2[static_cast<std::size_t>(a.band)]) ++a.band;
        const float r = std::min(a.params.radius, settings_.maxAgentRadius);
        grid_->addItem(static_cast<unsigned short>(slot), a.pos[0] - r, a.pos[2] - r, a.pos[0] + r, a.pos[2] + r);
        // Slots are spread over the band's interval, so its agents are stepped in turn, not all at once.
        const auto interval = static_cast<std::uint32_t>(settings_.lod[static_cast<std::size_t>(a.band)].updateInterval);
        if ((frame_ + static_cast<std::uint32_t>(slot)) % interval == 0) {
            a.stepDt = std::min(a.pending, kMaxStep);
            a.pending = 0;
            a.stepFrame = frame_;
            due_.push_back(slot);
        }
    }
    return true;
}

void NavCrowd::planPaths(NavUpdateStats& stats) {
    int quick = 0;
    for (int slot : live_) {
        Agent& a = agents_[slot];
        if (a.state != State::Requesting) continue;
        if (quick++ >= kQuickSearchesPerUpdate) break;
        quickSearch(a, slot);
    }
    stats.pathIterations = planner_.update(settings_.pathIterationsPerUpdate, filter_, fetchFn_, deliverFn_);
    stats.pathsQueued = planner_.pending();
}

void NavCrowd::steerDue() {
    for (int slot : due_) {
        Agent& a = agents_[slot];
        findNeighbours(a, slot);
        steer(a);
    }
}

void NavCrowd::replanSome() {
    if (due_.empty() || settings_.replansPerUpdate <= 0) return;
    // A few agents a frame, taken round the due list from a cursor that moves on each frame.
    int budget = settings_.replansPerUpdate;
    const int n = static_cast<int>(due_.size());
    for (int k = 0; k < n && budget > 0; ++k) {
        Agent& a = agents_[due_[static_cast<std::size_t>((replanCursor_ + k) % n)]];
        const float period = settings_.lod[static_cast<std::size_t>(a.band)].replanPeriod;
        if ((a.state != State::Moving && a.state != State::Queued) || period <= 0 || a.replanTimer < period) continue;
        a.corridor.optimizePathTopology(query_, &filter_);
        a.cornersValid = false;
        a.replanTimer = 0;
        --budget;
    }
    replanCursor_ = (replanCursor_ + 1) % n;
}

void NavCrowd::avoidDue(NavUpdateStats& stats) {
    for (int slot : due_) {
        Agent& a = agents_[slot];
        if (a.pushing > 0) {
            const float c = std::cos(kPushVeer), s = std::sin(kPushVeer);
            dtVset(a.nvel, a.dvel[0] * c + a.dvel[2] * s, 0, a.dvel[2] * c - a.dvel[0] * s);
        } else if (a.nneis > 0 && a.speed > 0 && dtVlenSqr(a.dvel) > 1e-8f && threatened(a)) {
            avoid(a);
            ++stats.avoiding;
        } else {
            dtVcopy(a.nvel, a.dvel);
        }
    }
}

void NavCrowd::integrateDue() {
    for (int slot : due_) {
        Agent& a = agents_[slot];
        float dv[3];
        dtVsub(dv, a.nvel, a.vel);
        dv[1] = 0;
        const float ds = dtVlen(dv);
        const float maxDelta = a.params.acceleration * a.stepDt;
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(a.vel, a.vel, dv);
        if (dtVlenSqr(a.vel) > 1e-8f) {
            dtVmad(a.npos, a.pos, a.vel, a.stepDt);
        } else {
            dtVset(a.vel, 0, 0, 0);
            dtVcopy(a.npos, a.pos);
        }
    }
}

void NavCrowd::quickSearch(Agent& a, int slot) {
    const dtPolyRef start = a.corridor.getFirstPoly();
    dtPolyRef res[kQuickPathMax];
    int n = 0;
    float reqPos[3];
    query_->initSlicedFindPath(start, a.targetRef, a.pos, a.targetPos, &filter_);
    query_->updateSlicedFindPath(settings_.quickSearchIterations, nullptr);
    const dtStatus status = query_->finalizeSlicedFindPath(res, &n, kQuickPathMax);
    bool ok = !dtStatusFailed(status) && n > 0;
    if (ok) {
        if (res[n - 1] == a.targetRef)
            dtVcopy(reqPos, a.targetPos);
        else
            ok = !dtStatusFailed(query_->closestPointOnPoly(res[n - 1], a.targetPos, reqPos, nullptr));
    }
    if (!ok) {
        res[0] = start;
        n = 1;
        dtVcopy(reqPos, a.pos);
    }
    a.corridor.setCorridor(reqPos, res, n);
    a.cornersValid = false;
    a.boundaryValid = false;
    a.shortcutTimer = 1e9f;  // straighten the new path on its first step
    a.replanTimer = 0;
    if (res[n - 1] == a.targetRef) {
        a.state = State::Moving;
        a.partial = a.truncated = false;
        return;
    }
    a.state = State::Queued;
    if (!a.queued) {
        a.queued = true;
        planner_.enqueue(slot);
    }
}

bool NavCrowd::fetch(int slot, NavPathPlanner::Request& rq) {
    Agent& a = agents_[slot];
    a.queued = false;
    if (!a.active || a.state != State::Queued) return false;
    // The long search continues from where the short one ended; the agent walks that part meanwhile.
    rq.startRef = a.corridor.getLastPoly();
    dtVcopy(rq.startPos, a.corridor.getTarget());
    rq.endRef = a.targetRef;
    dtVcopy(rq.endPos, a.targetPos);
    rq.serial = a.serial;
    return true;
}

void NavCrowd::deliver(int slot, std::uint32_t serial, const dtPolyRef* path, int count, dtStatus status) {
    Agent& a = agents_[slot];
    if (!a.active || a.serial != serial || a.state != State::Queued) return;
    if (count == 0) {
        // No search was possible: the short path is all there is.
        a.state = State::Moving;
        a.partial = true;
        a.truncated = false;
        return;
    }
    const dtPolyRef* cur = a.corridor.getPath();
    const int curCount = a.corridor.getPathCount();
    if (cur[curCount - 1] != path[0]) {
        a.state = State::Requesting;
        return;
    }
    const int cap = static_cast<int>(merge_.size());
    int m = 0;
    for (int i = 0; i < curCount - 1 && m < cap; ++i) merge_[static_cast<std::size_t>(m++)] = cur[i];
    for (int i = 0; i < count && m < cap; ++i) merge_[static_cast<std::size_t>(m++)] = path[i];
    bool capped = m < curCount - 1 + count;
    // Drop back-and-forth steps (A B A) where the two parts meet.
    for (int j = 1; j + 1 < m; ++j) {
        if (merge_[static_cast<std::size_t>(j - 1)] == merge_[static_cast<std::size_t>(j + 1)]) {
            std::copy(merge_.begin() + j + 1, merge_.begin() + m, merge_.begin() + j - 1);
            m -= 2;
            j = std::max(0, j - 2);
        }
    }
    const dtPolyRef last = merge_[static_cast<std::size_t>(m - 1)];
    float end[3];
    if (last == a.targetRef) {
        dtVcopy(end, a.targetPos);
        a.partial = false;
    } else {
        if (dtStatusFailed(query_->closestPointOnPoly(last, a.targetPos, end, nullptr))) dtVcopy(end, a.corridor.getTarget());
        a.partial = true;
    }
    a.truncated = a.partial && (capped || dtStatusDetail(status, DT_OUT_OF_NODES) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL));
    a.corridor.setCorridor(end, merge_.data(), m);
    a.cornersValid = false;
    a.boundaryValid = false;
    a.state = State::Moving;
}

void NavCrowd::findNeighbours(Agent& a, int slot) {
    a.nneis = 0;
    const NavLodLevel& lod = settings_.lod[static_cast<std::size_t>(a.band)];
    if (lod.maxNeighbours <= 0) return;
    const float range = queryRange(a);
    unsigned short ids[kGridQueryMax];
    const int n = grid_->queryItems(a.pos[0] - range, a.pos[2] - range, a.pos[0] + range, a.pos[2] + range, ids, kGridQueryMax);
    float dists[kMaxNeighbours];
    for (int i = 0; i < n; ++i) {
        const int other = ids[i];
        if (other == slot) continue;
        const Agent& b = agents_[other];
        if (std::fabs(a.pos[1] - b.pos[1]) >= (a.params.height + b.params.height) * 0.5f) continue;
        const float d2 = dist2DSqr(a.pos, b.pos);
        if (d2 > range * range) continue;
        if (a.nneis == lod.maxNeighbours && d2 >= dists[a.nneis - 1]) continue;
        int k = a.nneis < lod.maxNeighbours ? a.nneis++ : a.nneis - 1;
        while (k > 0 && dists[k - 1] > d2) {
            dists[k] = dists[k - 1];
            a.neis[k] = a.neis[k - 1];
            --k;
        }
        dists[k] = d2;
        a.neis[k] = other;
    }
}

void NavCrowd::steer(Agent& a) {
    dtVset(a.dvel, 0, 0, 0);
    if (a.state == State::Arrived) {
        // Pushed well away from where it stopped: walk back.
        const float back = a.params.stoppingDistance + std::max(a.params.radius, 0.5f);
        if (dist2DSqr(a.pos, a.corridor.getTarget()) > back * back) a.state = State::Moving;
        else return;
    }
    if (a.state != State::Moving && a.state != State::Queued) {
        a.ncorners = 0;
        return;
    }
    if (a.truncated && a.state == State::Moving && a.corridor.getPathCount() < kTruncatedReplanPolys) {
        // The path was cut short for lack of search room: plan the rest from here.
        ++a.serial;
        a.truncated = false;
        a.state = State::Requesting;
    }
    const NavLodLevel& lod = settings_.lod[static_cast<std::size_t>(a.band)];
    // String-pulling the corridor is a large part of a step, and its answer rarely changes between
    // steps: find corners again when the corridor changed, the agent entered another polygon, is
    // about to pass the first corner, or after a short while (avoidance may have pushed it aside).
    a.cornersAge += a.stepDt;
    const float nearCorner = std::max(a.params.radius, a.speed * a.stepDt * 2.0f);
    if (!a.cornersValid || a.cornersPoly != a.corridor.getFirstPoly() || a.cornersAge > kCornerRefresh ||
        (a.ncorners > 0 && !(a.cornerFlags[0] & DT_STRAIGHTPATH_END) &&
         dist2DSqr(a.pos, a.cornerVerts) < nearCorner * nearCorner)) {
        a.ncorners = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, kMaxCorners, query_, &filter_);
        a.cornersValid = true;
        a.cornersPoly = a.corridor.getFirstPoly();
        a.cornersAge = 0;
    }
    a.replanTimer += a.stepDt;
    if (lod.shortcutPeriod > 0) {
        a.shortcutTimer += a.stepDt;
        if (a.shortcutTimer >= lod.shortcutPeriod && a.ncorners > 0) {
            const float* target = &a.cornerVerts[std::min(1, a.ncorners - 1) * 3];
            const int before = a.corridor.getPathCount();
            a.corridor.optimizePathVisibility(target, a.params.radius * kShortcutRangeScale, query_, &filter_);
            if (a.corridor.getPathCount() != before) a.cornersValid = false;
            a.shortcutTimer = 0;
        }
    }
    const bool endInSight = a.ncorners > 0 && (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END);
    const float* last = a.ncorners > 0 ? &a.cornerVerts[(a.ncorners - 1) * 3] : a.corridor.getTarget();
    const float distToEnd = endInSight ? std::sqrt(dist2DSqr(a.pos, last)) : 1e9f;
    if (a.state == State::Moving &&
        (a.ncorners == 0 || (endInSight && distToEnd <= std::max(a.params.stoppingDistance, kArriveEpsilon)) ||
         (endInSight && touchesArrivedPeer(a)))) {
        // Within a few centimetres and braking hard already: come to rest here.
        a.state = State::Arrived;
        a.ncorners = 0;
        dtVset(a.vel, 0, 0, 0);
        return;
    }
    if (a.speed <= 0 || a.ncorners == 0) return;

    // Head for the first corner, bending towards the second so turns start early.
    const float* c0 = &a.cornerVerts[0];
    const float* c1 = &a.cornerVerts[std::min(1, a.ncorners - 1) * 3];
    float d0[3] = {c0[0] - a.pos[0], 0, c0[2] - a.pos[2]};
    float d1[3] = {c1[0] - a.pos[0], 0, c1[2] - a.pos[2]};
    const float len0 = dtVlen(d0), len1 = dtVlen(d1);
    if (len1 > 0.001f) dtVscale(d1, d1, 1.0f / len1);
    float dir[3] = {d0[0] - d1[0] * len0 * 0.5f, 0, d0[2] - d1[2] * len0 * 0.5f};
    if (dtVlenSqr(dir) < 1e-10f) dtVcopy(dir, d0);
    if (dtVlenSqr(dir) < 1e-10f) return;
    dtVnormalize(dir);
    float desired = a.speed;
    if (endInSight) {
        // Brake so as to come to rest at the stopping distance.
        const float stop = a.state == State::Moving ? a.params.stoppingDistance : 0.0f;
        desired = std::min(desired, std::sqrt(2.0f * a.params.acceleration * std::max(0.0f, distToEnd - stop)));
    }
    dtVscale(a.dvel, dir, desired);
}

bool NavCrowd::threatened(const Agent& a) const {
    // Sampling avoidance velocities is the dearest part of a step; it is only needed when keeping the
    // desired velocity would bring a neighbour close within the avoidance horizon.
    for (int j = 0; j < a.nneis; ++j) {
        const Agent& b = agents_[a.neis[j]];
        const float rx = b.pos[0] - a.pos[0], rz = b.pos[2] - a.pos[2];
        const float vx = a.dvel[0] - b.vel[0], vz = a.dvel[2] - b.vel[2];
        const float vv = vx * vx + vz * vz;
        const float t = vv > 1e-8f ? std::clamp((rx * vx + rz * vz) / vv, 0.0f, kAvoidHorizon) : 0.0f;
        const float cx = rx - vx * t, cz = rz - vz * t;
        const float near = (a.params.radius + b.params.radius) * kThreatScale;
        if (cx * cx + cz * cz < near * near) return true;
    }
    return false;
}

bool NavCrowd::touchesArrivedPeer(const Agent& a) const {
    // Several agents sent to one place: the first takes it, the others stop as they join the group
    // round it instead of pushing for the spot for ever.
    for (int j = 0; j < a.nneis; ++j) {
        const Agent& b = agents_[a.neis[j]];
        if (b.state != State::Arrived) continue;
        const float touch = a.params.radius + b.params.radius;
        if (dist2DSqr(a.pos, b.pos) < (touch * kTouchScale) * (touch * kTouchScale) &&
            dist2DSqr(a.corridor.getTarget(), b.corridor.getTarget()) < touch * touch)
            return true;
    }
    return false;
}

void NavCrowd::avoid(Agent& a) {
    const float range = queryRange(a);
    const float refresh = range * 0.25f;
    if (!a.boundaryValid || dist2DSqr(a.pos, a.boundary.getCenter()) > refresh * refresh) {
        a.boundary.update(a.corridor.getFirstPoly(), a.pos, range, query_, &filter_);
        a.boundaryValid = true;
    }
    avoider_->reset();
    for (int j = 0; j < a.nneis; ++j) {
        const Agent& b = agents_[a.neis[j]];
        avoider_->addCircle(b.pos, b.params.radius, b.vel, b.dvel);
    }
    for (int j = 0; j < a.boundary.getSegmentCount(); ++j) {
        const float* s = a.boundary.getSegment(j);
        if (dtTriArea2D(a.pos, s, s + 3) < 0.0f) continue;
        avoider_->addSegment(s, s + 3);
    }
    avoider_->sampleVelocityAdaptive(a.pos, a.params.radius, a.speed, a.vel, a.dvel, a.nvel,
                                     &avoidance_[static_cast<std::size_t>(a.band)], nullptr);
}

void NavCrowd::resolveCollisions() {
    for (int iter = 0; iter < kCollisionIterations; ++iter) {
        for (int slot : due_) {
            Agent& a = agents_[slot];
            dtVset(a.disp, 0, 0, 0);
            float w = 0;
            for (int j = 0; j < a.nneis; ++j) {
                const int other = a.neis[j];
                const Agent& b = agents_[other];
                float diff[3];
                dtVsub(diff, a.npos, b.npos);
                diff[1] = 0;
                const float r = a.params.radius + b.params.radius;
                float d2 = dtVlenSqr(diff);
                if (d2 > r * r) continue;
                const float d = std::sqrt(d2);
                float pen;
                if (d < 0.0001f) {
                    // On top of each other: part sideways to the way they want to go (or, standing,
                    // along a direction fixed by the pair), each its own way.
                    if (dtVlenSqr(a.dvel) > 1e-6f) {
                        dtVset(diff, a.dvel[2], 0, -a.dvel[0]);
                        dtVnormalize(diff);
                    } else {
                        const float angle = static_cast<float>(std::min(slot, other)) * 2.39996f;
                        dtVset(diff, std::cos(angle), 0, std::sin(angle));
                    }
                    if (slot > other) dtVscale(diff, diff, -1.0f);
                    pen = r * 0.5f * kCollisionResolveFactor;
                } else {
                    // A neighbour stepped this frame takes half of the push; a waiting one takes none.
                    const float share = b.stepFrame == frame_ ? 0.5f : 1.0f;
                    pen = (1.0f / d) * ((r - d) * share) * kCollisionResolveFactor;
                }
                dtVmad(a.disp, a.disp, diff, pen);
                w += 1.0f;
            }
            if (w > 0.0001f) dtVscale(a.disp, a.disp, 1.0f / w);
        }
        for (int slot : due_) {
            Agent& a = agents_[slot];
            dtVadd(a.npos, a.npos, a.disp);
        }
    }
}

void NavCrowd::finishStep(Agent& a) {
    float from[3];
    dtVcopy(from, a.pos);
    if (dist2DSqr(a.npos, a.pos) > 1e-12f) {
        a.corridor.movePosition(a.npos, query_, &filter_);
        dtVcopy(a.pos, a.corridor.getPos());
        if (a.state == State::Idle) a.corridor.reset(a.corridor.getFirstPoly(), a.pos);
    }
    const float wanted = std::sqrt(a.dvel[0] * a.dvel[0] + a.dvel[2] * a.dvel[2]) * a.stepDt;
    if (a.pushing > 0) {
        a.pushing -= a.stepDt;
    } else if (const float herd = a.params.radius * kHerdRadii;
               wanted > kStallMinSpeed * a.stepDt && dist2DSqr(a.pos, from) < (wanted * kStallShare) * (wanted * kStallShare) &&
               dist2DSqr(a.pos, a.corridor.getTarget()) > herd * herd) {
        a.stalled += a.stepDt;
        if (a.stalled >= kStallTime) {
            a.pushing = kPushTime;
            a.stalled = 0;
        }
    } else {
        a.stalled = 0;
    }
    dtVcopy(a.npos, a.pos);
    const float v2 = a.vel[0] * a.vel[0] + a.vel[2] * a.vel[2];
    if (v2 > 0.01f) {
        const float want = std::atan2(a.vel[0], a.vel[2]);
        const float maxTurn = a.params.turnSpeed * (kPi / 180.0f) * a.stepDt;
        a.yaw = wrapAngle(a.yaw + std::clamp(wrapAngle(want - a.yaw), -maxTurn, maxTurn));
    }
}

}  // namespace hunt
