#pragma once
#include "platform/nav/NavGeometry.h"

namespace hunt {

// A component that adds walkable ground of its own shape to the scene's navmesh bake (a terrain's
// triangles). Steep parts of it are left out by the bake's slope limit like any other ground.
class NavGroundSource {
public:
    virtual ~NavGroundSource() = default;
    // Appends the ground's triangles in world units.
    virtual void addNavGround(NavGeometry& geometry) const = 0;
};

}  // namespace hunt
