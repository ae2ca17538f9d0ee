#include "platform/audio/SoundPlace.h"

#include <algorithm>
#include <cmath>

namespace hunt {

SoundPlace SoundPlace::of(vec3 at, vec3 ear, quat facing, float nearRange, float farRange) {
    SoundPlace p;
    p.placed = true;
    // The engine's objects look along +z with +x to their right (Transform::forward and right).
    p.offset = glm::inverse(facing) * (at - ear);
    const float d = glm::length(p.offset);
    const float nearR = std::max(0.0f, nearRange);
    const float farR = std::max(nearR + 1e-3f, farRange);
    if (d <= nearR) return p;
    p.distance = std::clamp((d - nearR) / (farR - nearR), 0.0f, 1.0f);
    float deg = std::atan2(p.offset.x, p.offset.z) * 180.0f / 3.14159265f;
    if (deg < 0) deg += 360.0f;
    p.angle = deg >= 360.0f ? 0.0f : deg;
    return p;
}

}  // namespace hunt
