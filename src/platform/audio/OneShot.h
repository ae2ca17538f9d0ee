#pragma once
#include <string>

#include "platform/core/Types.h"

namespace hunt {

// A sound played once, by no source of its own: a button's click, a footstep, a call from afar.
// Members name only what differs from the defaults.
struct OneShot {
    std::string clip;          // a file under content/sounds/
    float volume = 1;          // 0 to 1
    bool spatial = false;      // heard from `position` (see AudioListener), else from the middle
    vec3 position = vec3(0);   // world
    float minDistance = 1;     // units: full strength, from the middle, within this
    float maxDistance = 100;   // units: out of hearing from this on
};

}  // namespace hunt
