#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "platform/nav/NavLodLevel.h"

namespace hunt {

// Capacities and tuning of the agent crowd; fixed when a NavWorld is made.
struct NavCrowdSettings {
    int maxAgents = 128;             // agents alive at once (1..8192)
    float maxAgentRadius = 2.0f;     // largest agent radius expected, world units; sizes the neighbour grid
    // Near, middle and far bands around the focus; the last band covers every distance.
    static constexpr int kBands = 3;
    std::array<NavLodLevel, kBands> lod{{
        // Near: agents close to the focus, seen close up, steer carefully every frame.
        {.maxDistance = 30.0f, .updateInterval = 1, .maxNeighbours = 6, .queryRangeScale = 8.0f,
         .avoidanceDivs = 7, .avoidanceRings = 2, .avoidanceDepth = 3, .shortcutPeriod = 0.2f, .replanPeriod = 0.5f},
        // Middle: every other frame, fewer neighbours and a coarser avoidance pattern.
        {.maxDistance = 90.0f, .updateInterval = 2, .maxNeighbours = 4, .queryRangeScale = 6.0f,
         .avoidanceDivs = 5, .avoidanceRings = 2, .avoidanceDepth = 2, .shortcutPeriod = 0.5f, .replanPeriod = 1.0f},
        // Far: every fourth frame, the cheapest avoidance, no local re-plans.
        {.maxDistance = 1.0e30f, .updateInterval = 4, .maxNeighbours = 3, .queryRangeScale = 5.0f,
         .avoidanceDivs = 5, .avoidanceRings = 1, .avoidanceDepth = 1, .shortcutPeriod = 1.0f, .replanPeriod = 0.0f},
    }};
    int pathIterationsPerUpdate = 400; // A* node expansions spent per update on queued long paths (>= 1)
    int quickSearchIterations = 20;    // node expansions of the immediate search when a destination is set (>= 1)
    int replansPerUpdate = 2;          // agents whose path is re-planned locally per update (>= 0)
    int maxPathPolys = 256;            // longest corridor an agent keeps, in polygons (16..4096)
    int pathSearchNodes = 4096;        // node pool of the long-path search (64..65535)
    glm::vec3 searchExtents{20.0f, 40.0f, 20.0f}; // half box searched for ground when snapping a point, world units
};

}  // namespace hunt
