#pragma once

namespace hunt {

// How carefully agents at one distance band from the focus (the player) are simulated.
struct NavLodLevel {
    float maxDistance = 1.0e30f;  // agents nearer than this to the focus (horizontal, world units) use this level
    int updateInterval = 1;       // frames between updates of one agent (1..16); skipped frames are caught up in one step
    int maxNeighbours = 6;        // nearest other agents avoided (0..8)
    float queryRangeScale = 8.0f; // neighbour and wall search radius as a multiple of the agent radius (> 0)
    int avoidanceDivs = 7;        // velocity samples per ring of the adaptive avoidance pattern (1..32)
    int avoidanceRings = 2;       // rings of the pattern (1..4)
    int avoidanceDepth = 3;       // refinement passes of the pattern (1..5)
    float shortcutPeriod = 0.2f;  // seconds between look-ahead raycasts that straighten the path; 0 = never
    float replanPeriod = 0.5f;    // seconds between local path re-plans around the agent; 0 = never
};

}  // namespace hunt
