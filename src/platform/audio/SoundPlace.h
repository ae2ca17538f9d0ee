#pragma once
#include "platform/core/Types.h"

namespace hunt {

// Where a voice is heard from, as the listener hears it. A voice that is not placed sounds from
// the middle, as the listener's own sounds and music do.
struct SoundPlace {
    bool placed = false;
    vec3 offset = vec3(0);  // from the listener, in its own space: x to the right, y up, z ahead
    float angle = 0;        // degrees clockwise from straight ahead (0 to 360); 0 within the near range
    float distance = 0;     // 0 within the near range, rising to 1 at the far range and beyond

    // A sound at world point `at` heard by a listener at `ear` facing `facing`: within nearRange
    // (units) it is heard from the middle at full strength; beyond, from its direction, fading
    // linearly to nothing at farRange.
    static SoundPlace of(vec3 at, vec3 ear, quat facing, float nearRange, float farRange);
    // What the distance leaves of a gain (1 - distance).
    float attenuation() const { return 1.0f - distance; }

    bool operator==(const SoundPlace&) const = default;
};

}  // namespace hunt
