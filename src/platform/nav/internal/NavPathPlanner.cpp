/*
 * Runs queued path searches through one Detour query, carrying an unfinished search over from one
 * update to the next. Slots wait in a fixed ring; update takes the oldest, asks fetch for its
 * request, advances the search in slices and hands the result to deliver. The path buffer is
 * reused by the next search, so deliver must copy what it keeps. init must succeed before update.
 */
#include "platform/nav/internal/NavPathPlanner.h"

#include <algorithm>

namespace hunt {

NavPathPlanner::~NavPathPlanner() { dtFreeNavMeshQuery(query_); }

bool NavPathPlanner::init(const dtNavMesh* mesh, int maxNodes, int maxPath, int maxQueue) {
    dtFreeNavMeshQuery(query_);
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh, maxNodes))) return false;
    ring_.assign(static_cast<std::size_t>(std::max(1, maxQueue)), -1);
    head_ = count_ = 0;
    busy_ = false;
    path_.assign(static_cast<std::size_t>(maxPath), 0);
    return true;
}

void NavPathPlanner::enqueue(int slot) {
    if (count_ >= static_cast<int>(ring_.size())) return;
    // The tail wraps: with 4 places, head_ 3 and count_ 2, the slot lands at index 1.
    ring_[static_cast<std::size_t>((head_ + count_) % static_cast<int>(ring_.size()))] = slot;
    ++count_;
}

int NavPathPlanner::update(int maxIterations, const dtQueryFilter& filter, const Fetch& fetch, const Deliver& deliver) {
    int spent = 0;
    while (spent < maxIterations) {
        if (!busy_) {
            if (count_ == 0) break;
            const int slot = ring_[static_cast<std::size_t>(head_)];
            head_ = (head_ + 1) % static_cast<int>(ring_.size());
            --count_;
            Request rq;
            if (!fetch(slot, rq)) continue;
            // Detour keeps this filter pointer for the whole sliced search, so the filter must
            // outlive it, across updates too.
            const dtStatus status = query_->initSlicedFindPath(rq.startRef, rq.endRef, rq.startPos, rq.endPos, &filter);
            if (dtStatusFailed(status)) {
                deliver(slot, rq.serial, nullptr, 0, status);
                continue;
            }
            busy_ = true;
            slot_ = slot;
            serial_ = rq.serial;
        }
        int done = 0;
        dtStatus status = query_->updateSlicedFindPath(maxIterations - spent, &done);
        // Counting at least 1 makes the loop end even when a slice expands no node.
        spent += std::max(1, done);
        if (dtStatusInProgress(status)) continue;
        int count = 0;
        if (dtStatusSucceed(status))
            status = query_->finalizeSlicedFindPath(path_.data(), &count, static_cast<int>(path_.size()));
        busy_ = false;
        deliver(slot_, serial_, path_.data(), dtStatusSucceed(status) ? count : 0, status);
    }
    return spent;
}

}  // namespace hunt
