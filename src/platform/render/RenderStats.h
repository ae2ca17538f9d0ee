#pragma once

namespace hunt {

// What the last frame cost the GPU: counted by the renderer, read by benchmarks and tests.
struct RenderStats {
    int drawCalls = 0;   // glDraw* calls of the frame (3D, UI and GUI)
    int instances = 0;   // meshes drawn, over all cameras
    int triangles = 0;   // triangles submitted, over all cameras
    int cameras = 0;     // cameras drawn
};

}  // namespace hunt
