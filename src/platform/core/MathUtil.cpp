/*
 * Converts between Euler degrees and quaternions and builds facing and blended rotations.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace hunt {

quat eulerToQuat(vec3 d) {
    // The rightmost factor acts first, which gives the order Z, X, Y.
    const vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0)) *
           glm::angleAxis(r.z, vec3(0, 0, 1));
}

static float wrapDegrees(float a) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative such as -0.0001
    // would land just under 360 and is snapped to 0.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}

vec3 quatToEuler(quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the matrix is Ry * Rx * Rz.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // With X near ±90 degrees, Y and Z turn about the same axis, so Z is set to 0 and Y carries
    // the whole turn.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

quat lookRotation(vec3 direction, vec3 up) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return quat(1, 0, 0, 0);
    const vec3 f = direction / len;
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::abs(f.z) < 0.9f ? vec3(0, 0, 1) : vec3(1, 0, 0);
    return glm::quatLookAtLH(f, up);
}

quat nlerp(quat from, quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping one picks the shorter arc.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(glm::fastMix(from, to, t));
}

}  // namespace hunt
