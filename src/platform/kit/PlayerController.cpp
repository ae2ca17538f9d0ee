#include "platform/kit/PlayerController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/kit/PlayerInput.h"
#include "platform/physics/Physics.h"

namespace hunt {

namespace {

bool inHierarchy(const GameObject* o, const GameObject* top) {
    for (; o; o = o->transform().parent())
        if (o == top) return true;
    return false;
}

constexpr float kGroundReach = 50;  // units below the knees searched for ground
constexpr float kSkin = 0.05f;      // units kept between the capsule and an obstacle

}  // namespace

void PlayerController::reflect(Reflect<PlayerController>& r) {
    r.field("lookSpeed", &PlayerController::lookSpeed)
        .field("maxPitch", &PlayerController::maxPitch)
        .field("walkSpeed", &PlayerController::walkSpeed)
        .field("jumpSpeed", &PlayerController::jumpSpeed)
        .field("gravity", &PlayerController::gravity)
        .field("height", &PlayerController::height)
        .field("radius", &PlayerController::radius)
        .field("stepHeight", &PlayerController::stepHeight)
        .field("pitchPivot", &PlayerController::pitchPivot);
}

bool PlayerController::passes() const {
    const auto* input = gameObject()->getComponent<PlayerInput>();
    return !input || input->passes();
}

void PlayerController::start() {
    float y = 0;
    grounded_ = groundBelow(transform().position(), y);
}

void PlayerController::aim(vec2 look) {
    if (!passes()) return;
    const float dt = Time::deltaTime();
    // Not clamped: the mouse's look axes keep every pixel of a flick (the touch pad's stay in -1..1).
    const float yaw = look.x * lookSpeed * dt;
    if (yaw != 0) transform().setRotation(glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)) * transform().rotation());
    pitch_ = std::clamp(pitch_ + look.y * lookSpeed * dt, -maxPitch, maxPitch);
    if (GameObject* pivot = pitchPivot.get())
        // +X is right, so looking up is a negative turn about it.
        pivot->transform().setLocalRotation(glm::angleAxis(glm::radians(-pitch_), vec3(1, 0, 0)));
}

void PlayerController::move(vec3 walk) {
    if (!passes()) return;
    vec3 flatForward = transform().forward();
    flatForward.y = 0;
    if (glm::dot(flatForward, flatForward) < 1e-8f) return;
    flatForward = glm::normalize(flatForward);
    const vec3 flatRight = glm::cross(vec3(0, 1, 0), flatForward);
    vec3 wish = flatRight * std::clamp(walk.x, -1.0f, 1.0f) + flatForward * std::clamp(walk.z, -1.0f, 1.0f);
    const float amount = glm::length(wish);
    if (amount < 1e-6f) return;
    if (amount > 1) wish /= amount;
    const float wanted = glm::length(wish) * walkSpeed * Time::deltaTime();
    const vec3 direction = glm::normalize(wish);
    const vec3 feet = transform().position();
    const float go = clearance(feet, direction, wanted);
    if (go > 0) transform().setPosition(feet + direction * go);
}

void PlayerController::jump(bool pressed) {
    if (!pressed || !passes() || !grounded_) return;
    verticalSpeed_ = jumpSpeed;
    grounded_ = false;
}

void PlayerController::update() {
    const float dt = Time::deltaTime();
    vec3 feet = transform().position();
    float groundY = 0;
    const bool ground = groundBelow(feet, groundY);
    if (grounded_ && ground && feet.y - groundY <= stepHeight) {
        // Walking: the feet follow the ground down slopes and up small steps.
        feet.y = groundY;
        verticalSpeed_ = 0;
    } else {
        verticalSpeed_ -= gravity * dt;
        feet.y += verticalSpeed_ * dt;
        grounded_ = false;
        if (ground && feet.y <= groundY) {
            feet.y = groundY;
            verticalSpeed_ = 0;
            grounded_ = true;
        }
    }
    transform().setPosition(feet);
}

bool PlayerController::groundBelow(vec3 feet, float& groundY) const {
    const vec3 from = feet + vec3(0, stepHeight, 0);
    for (const RaycastHit& hit : Physics::raycastAll(from, vec3(0, -1, 0), kGroundReach, false)) {
        if (inHierarchy(hit.gameObject, gameObject())) continue;
        groundY = hit.point.y;
        return true;
    }
    return false;
}

float PlayerController::clearance(vec3 feet, vec3 direction, float wanted) const {
    float allowed = wanted;
    for (float h : {stepHeight + kSkin, height * 0.5f, height - kSkin}) {
        for (const RaycastHit& hit : Physics::raycastAll(feet + vec3(0, h, 0), direction, wanted + radius + kSkin, false)) {
            if (inHierarchy(hit.gameObject, gameObject())) continue;
            allowed = std::min(allowed, std::max(0.0f, hit.distance - radius - kSkin));
            break;
        }
    }
    return allowed;
}

}  // namespace hunt
