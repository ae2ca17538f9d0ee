#pragma once
#include "platform/core/Types.h"

namespace hunt {

// A component whose object is ground that things stand on (a terrain): the renderer lays contact
// shadows on it.
class GroundSurface {
public:
    virtual ~GroundSurface() = default;
    // The ground's height under world (x, z), world units; false where this ground does not reach.
    virtual bool groundHeight(float x, float z, float& height) const = 0;
};

}  // namespace hunt
