/*
 * Places the object a small step from CamP1 toward CamP2, measured afresh from CamP1 each frame.
 */
#include "menu/CameraMovements.h"

#include <algorithm>
#include <string>

namespace hunt {

void CameraMovements::reflect(Reflect<CameraMovements>& r) {
    r.field("CamPoints", &CameraMovements::CamPoints).field("speed", &CameraMovements::speed);
}

void CameraMovements::start() {
    CamPoints.assign(4, ObjectRef());
    for (int i = 0; i < 4; ++i) CamPoints[i] = GameObject::find("CamP" + std::to_string(i + 1));
    speed = 1.3f;
}

void CameraMovements::update() {
    if (CamPoints.size() < 2 || !CamPoints[0] || !CamPoints[1]) return;
    const vec3 a = CamPoints[0]->transform().position();
    const vec3 b = CamPoints[1]->transform().position();
    // The step starts at a, not at the current position, so it never accumulates: at 0.02 s and
    // speed 1.3 it is 0.026 of the way. The cap at 1 keeps a long frame from passing b.
    const vec3 q = a + (b - a) * std::min(Time::deltaTime() * speed, 1.0f);
    Transform& t = transform();
    t.setPosition(q);
    // Forward along q itself, as a direction from the world origin.
    if (glm::length(q) > 0 && glm::length(glm::cross(glm::normalize(q), vec3(0, 1, 0))) > 1e-6f) t.lookAt(q + q);
}

}  // namespace hunt
