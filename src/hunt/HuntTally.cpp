#include "hunt/HuntTally.h"

#include <algorithm>
#include <cmath>

namespace hunt {

namespace {
int shots_ = 0;
int hits_ = 0;
int heads_ = 0;
uint64_t lastCounted_ = 0;   // the projectile whose hit was counted last (0: none)
bool lastWasHead_ = false;   // whether that projectile's head shot was counted
}  // namespace

void HuntTally::reset() {
    shots_ = hits_ = heads_ = 0;
    lastCounted_ = 0;
    lastWasHead_ = false;
}

void HuntTally::shotFired() { ++shots_; }

void HuntTally::struck(uint64_t projectileId, bool head) {
    // One projectile strikes the zones of one stag in one step, one after another.
    if (projectileId != lastCounted_) {
        lastCounted_ = projectileId;
        lastWasHead_ = false;
        ++hits_;
    }
    if (head && !lastWasHead_) {
        lastWasHead_ = true;
        ++heads_;
    }
}

int HuntTally::shots() { return shots_; }
int HuntTally::hits() { return hits_; }
int HuntTally::headShots() { return heads_; }

int HuntTally::accuracyPercent() {
    if (shots_ <= 0) return 0;
    return static_cast<int>(std::lround(100.0 * std::min(hits_, shots_) / shots_));
}

}  // namespace hunt
