#pragma once
// Internal to the nav service: included only by src/platform/nav sources.
#include <cstdint>
#include <functional>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace hunt {

// Long path searches for agents, one at a time in request order, sliced so that each update spends
// a bounded number of A* node expansions. Requests are agent slots; what to search for is asked when
// a search starts, so a slot whose agent changed its mind meanwhile is searched with its latest wish.
class NavPathPlanner {
public:
    // What one search is for; serial identifies the agent's request so stale results can be dropped.
    struct Request {
        dtPolyRef startRef = 0, endRef = 0;
        float startPos[3]{}, endPos[3]{};
        std::uint32_t serial = 0;
    };
    // Fills a request for the slot, or returns false when it no longer wants one.
    using Fetch = std::function<bool(int slot, Request& request)>;
    // Receives a finished search: the polygons from start to the end (or to the place nearest it).
    using Deliver = std::function<void(int slot, std::uint32_t serial, const dtPolyRef* path, int count, dtStatus status)>;

    NavPathPlanner() = default;
    ~NavPathPlanner();
    NavPathPlanner(const NavPathPlanner&) = delete;
    NavPathPlanner& operator=(const NavPathPlanner&) = delete;

    // maxNodes: search node pool (<= 65535); maxPath: longest result in polygons; maxQueue: slots waiting at once.
    bool init(const dtNavMesh* mesh, int maxNodes, int maxPath, int maxQueue);
    // Queues a slot; the caller queues a slot at most once until fetch is asked about it.
    void enqueue(int slot);
    // Spends up to maxIterations node expansions; returns how many were spent.
    int update(int maxIterations, const dtQueryFilter& filter, const Fetch& fetch, const Deliver& deliver);
    // Slots waiting, the one being searched included.
    int pending() const { return count_ + (busy_ ? 1 : 0); }

private:
    dtNavMeshQuery* query_ = nullptr;
    std::vector<int> ring_;
    int head_ = 0, count_ = 0;
    bool busy_ = false;
    int slot_ = -1;
    std::uint32_t serial_ = 0;
    std::vector<dtPolyRef> path_;
};

}  // namespace hunt
