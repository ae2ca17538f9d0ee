#pragma once
#include "platform/core/Types.h"

namespace hunt {

// Euler angles in degrees, applied about Z, then X, then Y (the convention of scene content).
quat eulerToQuat(vec3 degrees);
// The inverse of eulerToQuat, each angle in [0, 360).
vec3 quatToEuler(quat rotation);
// Rotation whose forward (+Z) looks along direction with up as close to `up` as possible.
quat lookRotation(vec3 direction, vec3 up = vec3(0, 1, 0));
// Normalised linear interpolation that takes the short way round; t clamped to [0, 1].
quat nlerp(quat from, quat to, float t);

}  // namespace hunt
