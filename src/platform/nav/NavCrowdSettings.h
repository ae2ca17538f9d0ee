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
    std::array<NavLodLevel, 3> lod{{
        {30.0f, 1, 6, 8.0f, 7, 2, 3, 0.2f, 0.5f},
        {90.0f, 2, 4, 6.0f, 5, 2, 2, 0.5f, 1.0f},
        {1.0e30f, 4, 3, 5.0f, 5, 1, 1, 1.0f, 0.0f},
    }};
    int pathIterationsPerUpdate = 400; // A* node expansions spent per update on queued long paths (>= 1)
    int quickSearchIterations = 20;    // node expansions of the immediate search when a destination is set (>= 1)
    int replansPerUpdate = 2;          // agents whose path is re-planned locally per update (>= 0)
    int maxPathPolys = 256;            // longest corridor an agent keeps, in polygons (16..4096)
    int pathSearchNodes = 4096;        // node pool of the long-path search (64..65535)
    glm::vec3 searchExtents{20.0f, 40.0f, 20.0f}; // half box searched for ground when snapping a point, world units
};

}  // namespace hunt
