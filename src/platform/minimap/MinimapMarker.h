#pragma once
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

// One marker of the minimap this frame.
struct MinimapMarker {
    ObjectRef object;     // what it marks
    std::string texture;  // its picture under content/
    vec2 point{0};        // centre on the screen layout, reference units (1280 by 800)
    bool player = false;  // the followed object's own marker
};

}  // namespace hunt
