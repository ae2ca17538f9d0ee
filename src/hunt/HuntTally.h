#pragma once
#include <cstdint>

namespace hunt {

// What the rifle did in the hunt now running: shots fired, and how many of them struck a stag (a
// shot that passes through a head and a body counts once), head shots among them. The rifle and
// the hit zones report here; the results read it. Reset when a hunt starts.
class HuntTally {
public:
    static void reset();
    static void shotFired();
    // A hit zone was struck by the projectile with this object id.
    static void struck(uint64_t projectileId, bool head);

    static int shots();
    static int hits();
    static int headShots();
    // Hits per shot as a whole percentage, 0 when nothing was fired.
    static int accuracyPercent();
};

}  // namespace hunt
