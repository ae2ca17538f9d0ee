/*
 * Eases a camera towards one of two viewpoint objects in lateUpdate(), after choosing between them
 * by a toggle.
 */
#include "player/CameraFollow.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"

namespace hunt {

void CameraFollow::reflect(Reflect<CameraFollow>& r) {
    r.field("Smooth", &CameraFollow::Smooth)
        .field("aim", &CameraFollow::aim)
        .field("StandartPos", &CameraFollow::StandartPos)
        .field("LookAtPos", &CameraFollow::LookAtPos)
        .requireObject("Cam");
}

void CameraFollow::start() {
    StandartPos = GameObject::find("Cam");
    if (GameObject* look = GameObject::find("Look")) LookAtPos = look;
}

void CameraFollow::lateUpdate() {
    // In step with the rifle's scope, which ignores the button while time stands still.
    if (!Time::stopped() && Input::getButtonDown("Fire3")) aim = !aim;
    GameObject* target = (aim ? LookAtPos : StandartPos).get();
    if (!target) return;
    // With Smooth 10, a frame of 0.02 s covers 0.2 of the way; past 0.1 s the share is capped at
    // 1, so the camera cannot overshoot.
    const float t = std::min(1.0f, Time::deltaTime() * Smooth);
    Transform& me = transform();
    me.setPosition(glm::mix(me.position(), target->transform().position(), t));
    const vec3 facing = glm::mix(me.forward(), target->transform().forward(), t);
    // Opposite directions can mix to almost nothing, which cannot be normalized; the rotation then
    // stays as it was.
    if (glm::dot(facing, facing) > 1e-10f) me.setRotation(lookRotation(glm::normalize(facing)));
}

}  // namespace hunt
