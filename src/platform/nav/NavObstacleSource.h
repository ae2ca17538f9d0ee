#pragma once
#include "platform/nav/NavGeometry.h"

namespace hunt {

// A component that adds obstacles of its own to the scene's navmesh bake (the trunks and rocks of
// a scatter of plants), so that the bake cuts them out of the walkable ground like NavObstacles.
class NavObstacleSource {
public:
    virtual ~NavObstacleSource() = default;
    // Appends boxes and cylinders in world units.
    virtual void addNavObstacles(NavGeometry& geometry) const = 0;
};

}  // namespace hunt
