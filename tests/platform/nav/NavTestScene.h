#pragma once
// Small scenes shared by the navigation tests.
#include <cmath>
#include <functional>

#include <glm/glm.hpp>

#include "platform/nav/NavWorld.h"

namespace hunt::navtest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kAreaSize = 120.0f;

// One flat 120 x 120 area centred on the origin, plus whatever obstacles a test adds.
inline NavGeometry flatArea(glm::vec3 centre = glm::vec3(0.0f)) {
    NavGeometry g;
    g.addGroundPatch(centre, kAreaSize, kAreaSize, 12);
    return g;
}

// Runs frames of dt until done() or the time is up; returns the seconds simulated.
inline float run(NavWorld& w, float seconds, glm::vec3 focus, const std::function<bool()>& done = {},
                 const std::function<void()>& eachFrame = {}) {
    float t = 0;
    while (t < seconds) {
        w.update(kFrame, focus);
        t += kFrame;
        if (eachFrame) eachFrame();
        if (done && done()) break;
    }
    return t;
}

inline float flatDistance(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace hunt::navtest
