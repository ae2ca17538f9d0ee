#pragma once

namespace hunt {

// How the navmesh is baked. The defaults suit deer-sized agents on hunting areas of about 120 x 120 units.
struct NavBuildSettings {
    float cellSize = 0.4f;        // horizontal voxel size, world units (0.05..5); bake time grows with 1 / cellSize^2
    float cellHeight = 0.1f;      // vertical voxel size, world units (0.02..5)
    float agentRadius = 0.5f;     // walkable area keeps this far from obstacles and edges (rounded up to whole cells), world units (>= 0)
    float agentHeight = 2.0f;     // clearance an agent needs under overhangs, world units (> 0)
    float agentClimb = 0.5f;      // highest step an agent walks up, world units (>= 0)
    float agentMaxSlope = 45.0f;  // steepest walkable ground, degrees (0..89)
    int tileCells = 64;           // tile side in cells (16..512); only tiles touching ground are baked
    int buildThreads = 0;         // worker threads for baking tiles; 0 = one per hardware thread, at most 8
};

}  // namespace hunt
