#pragma once
// Internal to the nav service: included only by src/platform/nav sources.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <DetourProximityGrid.h>
#include <glm/vec3.hpp>

#include "platform/nav/NavAgentParams.h"
#include "platform/nav/NavCrowdSettings.h"
#include "platform/nav/NavUpdateStats.h"
#include "platform/nav/internal/NavPathPlanner.h"

namespace hunt {

// The agents on one navmesh, addressed by slot. Built from Detour's path corridor, local boundary,
// obstacle avoidance and proximity grid, with its own schedule: each agent is stepped at the rate of
// its distance band around the focus, with that band's avoidance quality and neighbour count, while
// every agent, stepped this frame or not, is seen by its neighbours. update() runs, in order:
//   1. pickBands: each agent's band, who is due, everyone registered in the neighbour grid;
//   2. planPaths: short searches for new destinations, then the sliced long-path planner;
//   3. steerDue, replanSome: neighbours, path corners, shortcuts, desired velocity, arrival; then
//      local re-plans for a few;
//   4. avoidDue: velocity sampling for agents with a neighbour on a collision course;
//   5. integrateDue, resolveCollisions: acceleration-limited velocity, then overlapping agents pushed apart;
//   6. finishStep: positions moved along the navmesh, headings turned towards the velocity.
//
// Why not DetourCrowd: it steps every agent every update with the same care, and a thousand
// agents cost 6.9 ms a frame in it on this machine, against about 0.4 ms in this schedule
// (nav_bench BM_NavCrowdUpdate); it has no per-agent update interval at all, so far agents cannot
// be stepped less often while staying visible to near ones. Its fixed limits also do not fit
// herds: at most 6 neighbours, a path queue of 8 requests (here every agent can wait for a long
// path) and fixed search budgets (here settings). And it has no notion of arriving among a group
// sent to one place, or of breaking the jams that avoidance makes beside a group gathered there.
class NavCrowd {
public:
    enum class State : std::uint8_t {
        Idle,        // no destination
        Requesting,  // destination set, short search pending
        Queued,      // following a partial path while the planner finds the whole one
        Moving,      // following the whole path (or the path to the nearest reachable place)
        Arrived,     // within stopping distance of the end of its path, or touching others arrived there
    };
    static constexpr int kMaxNeighbours = 8;
    // Steering looks at two path corners; the corridor's string-pulling counts the start point it
    // drops among them, so three are asked for. Pulling further would be wasted.
    static constexpr int kMaxCorners = 3;

    struct Agent {
        bool active = false;
        bool queued = false;  // the slot has an entry in the planner's queue (outlives removal)
        State state = State::Idle;
        bool partial = false;     // the path ends at the nearest reachable place, not at the target
        bool truncated = false;   // the path stopped short for lack of search nodes or corridor length
        NavAgentParams params;
        float speed = 0;
        dtPathCorridor corridor;
        dtLocalBoundary boundary;
        bool boundaryValid = false;
        float pos[3]{}, npos[3]{}, vel[3]{}, dvel[3]{}, nvel[3]{}, disp[3]{};
        float yaw = 0;  // radians about +Y from +Z towards +X
        dtPolyRef targetRef = 0;
        float targetPos[3]{};    // snapped destination
        float requested[3]{};    // destination as asked, to spot repeats
        std::uint32_t serial = 0;
        float cornerVerts[kMaxCorners * 3]{};
        unsigned char cornerFlags[kMaxCorners]{};
        dtPolyRef cornerPolys[kMaxCorners]{};
        int ncorners = 0;
        bool cornersValid = false;   // corners still describe the corridor from here
        dtPolyRef cornersPoly = 0;   // polygon the corners were found from
        float cornersAge = 0;        // seconds since they were found
        int neis[kMaxNeighbours]{};
        int nneis = 0;
        float pending = 0;        // seconds not yet stepped
        float stepDt = 0;         // seconds of the current step
        std::uint32_t stepFrame = 0;
        int band = 0;
        float shortcutTimer = 0, replanTimer = 0;
        float stalled = 0;  // seconds it has wanted to go but hardly moved (avoidance keeping it in a jam)
        float pushing = 0;  // seconds left of walking its way without avoidance, to get out of the jam
    };

    NavCrowd() = default;
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool init(const dtNavMesh* mesh, const NavCrowdSettings& settings);
    // Places an agent at pos on polygon ref; the slot, or -1 when full.
    int add(dtPolyRef ref, const float* pos, const NavAgentParams& params);
    void remove(int slot);
    // Takes a free slot out of use for good.
    void retire(int slot);
    bool active(int slot) const { return slot >= 0 && slot < maxAgents_ && agents_[slot].active; }
    const Agent& agent(int slot) const { return agents_[slot]; }
    int liveCount() const { return static_cast<int>(live_.size()); }

    void setParams(int slot, const NavAgentParams& params);
    void setSpeed(int slot, float speed) { agents_[slot].speed = speed; }
    void setYaw(int slot, float radians);
    // requested is the destination as asked; ref/pos its snapped point.
    void setTarget(int slot, const float* requested, dtPolyRef ref, const float* pos);
    void clearTarget(int slot);
    void warp(int slot, dtPolyRef ref, const float* pos);

    // focus null: every agent is in the nearest band.
    void update(float dt, const glm::vec3* focus, NavUpdateStats& stats);

private:
    // The stages of update(), in order; pickBands false when the neighbour grid cannot be made.
    bool pickBands(float dt, const glm::vec3* focus);
    void planPaths(NavUpdateStats& stats);
    void steerDue();
    void replanSome();
    void avoidDue(NavUpdateStats& stats);
    void integrateDue();

    void quickSearch(Agent& a, int slot);
    bool fetch(int slot, NavPathPlanner::Request& rq);
    void deliver(int slot, std::uint32_t serial, const dtPolyRef* path, int count, dtStatus status);
    void findNeighbours(Agent& a, int slot);
    void steer(Agent& a);
    bool threatened(const Agent& a) const;
    bool touchesArrivedPeer(const Agent& a) const;
    void avoid(Agent& a);
    void resolveCollisions();
    void finishStep(Agent& a);
    float queryRange(const Agent& a) const;

    NavCrowdSettings settings_;
    int maxAgents_ = 0;
    std::unique_ptr<Agent[]> agents_;
    std::vector<int> live_;      // active slots
    std::vector<int> liveIndex_; // slot -> index in live_
    std::vector<int> due_;       // slots stepped this update
    std::vector<int> freeSlots_;
    std::array<dtObstacleAvoidanceParams, NavCrowdSettings::kBands> avoidance_{};  // per band
    dtNavMeshQuery* query_ = nullptr;  // local queries: short searches, surface moves, raycasts
    // (Re)makes the neighbour grid with room for this many agents; false when it cannot.
    bool fitGrid(std::size_t agents);
    static constexpr int kLeastGridItems = 64;
    dtProximityGrid* grid_ = nullptr;
    int gridItems_ = 0;  // the items the grid was made for
    dtObstacleAvoidanceQuery* avoider_ = nullptr;
    dtQueryFilter filter_;
    NavPathPlanner planner_;
    NavPathPlanner::Fetch fetchFn_;
    NavPathPlanner::Deliver deliverFn_;
    std::vector<dtPolyRef> merge_;
    std::uint32_t frame_ = 0;
    int replanCursor_ = 0;
};

}  // namespace hunt
