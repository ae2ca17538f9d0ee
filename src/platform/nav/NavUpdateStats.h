#pragma once

namespace hunt {

// What the last NavWorld::update did, for profiling and tests.
struct NavUpdateStats {
    int agents = 0;          // live agents
    int stepped = 0;         // agents moved this update (the rest wait for their level's interval)
    int avoiding = 0;        // agents that sampled avoidance velocities (those with a neighbour on a collision course)
    int pathIterations = 0;  // A* node expansions spent on queued paths
    int pathsQueued = 0;     // agents still waiting for a long path
};

}  // namespace hunt
