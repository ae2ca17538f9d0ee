#include "platform/kit/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/kit/PlayerInput.h"
#include "platform/physics/Physics.h"

namespace hunt {

namespace {

constexpr float kGroundReach = 50;  // units below the knees searched for ground
constexpr float kSkin = 0.05f;      // units kept between the capsule and an obstacle
constexpr int kSlidePasses = 3;     // surfaces one move may slide along (a corner takes two)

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
        .field("maxSlope", &PlayerController::maxSlope)
        .field("pitchPivot", &PlayerController::pitchPivot)
        .field("lookScale", &PlayerController::lookScale)
        .field("kickSettle", &PlayerController::kickSettle);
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
    const float yaw = look.x * lookSpeed * lookScale.x * dt;
    if (yaw != 0) transform().setRotation(glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)) * transform().rotation());
    pitch_ = std::clamp(pitch_ + look.y * lookSpeed * lookScale.y * dt, -maxPitch, maxPitch);
    tiltPivot();
}

void PlayerController::turn(vec2 degrees) {
    if (!passes()) return;
    if (degrees.x != 0) transform().setRotation(glm::angleAxis(glm::radians(degrees.x), vec3(0, 1, 0)) * transform().rotation());
    pitch_ = std::clamp(pitch_ + degrees.y, -maxPitch, maxPitch);
    tiltPivot();
}

void PlayerController::kick(float degrees) {
    kick_ += degrees;
    tiltPivot();
}

void PlayerController::tiltPivot() {
    if (GameObject* pivot = pitchPivot.get())
        // +X is right, so looking up is a negative turn about it.
        pivot->transform().setLocalRotation(glm::angleAxis(glm::radians(-(pitch_ + kick_)), vec3(1, 0, 0)));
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
    const vec3 feet = transform().position();
    const vec3 to = slide(feet, glm::normalize(wish) * wanted);
    if (glm::distance(to, feet) < 1e-7f) return;
    // Ground ahead that rises and is steeper than maxSlope is not walked (nor jumped) up; the flat
    // top of a low step is.
    float here = 0, there = 0;
    vec3 normal(0, 1, 0);
    if (groundBelow(feet, here) && groundBelow(to, there, &normal) && there > here + 1e-3f &&
        normal.y < std::cos(glm::radians(std::clamp(maxSlope, 0.0f, 89.0f))))
        return;
    transform().setPosition(to);
}

vec3 PlayerController::slide(vec3 feet, vec3 motion) const {
    // Collide and slide: go as far as the capsule is clear, then carry what is left of the motion
    // along the surface it touched (the blocked part projected away), a few times for corners.
    for (int pass = 0; pass < kSlidePasses; ++pass) {
        const float wanted = glm::length(motion);
        if (wanted < 1e-6f) break;
        const vec3 direction = motion / wanted;
        vec3 normal(0);
        const float go = clearance(feet, direction, wanted, normal);
        feet += direction * go;
        if (go >= wanted) break;
        // Walls stand upright for a walker: only the surface's sideways lean turns the motion.
        normal.y = 0;
        if (glm::dot(normal, normal) < 1e-8f) break;
        normal = glm::normalize(normal);
        const vec3 rest = direction * (wanted - go);
        motion = rest - normal * std::min(0.0f, glm::dot(rest, normal));
    }
    return feet;
}

void PlayerController::jump(bool pressed) {
    if (!pressed || !passes() || !grounded_) return;
    verticalSpeed_ = jumpSpeed;
    grounded_ = false;
}

void PlayerController::update() {
    const float dt = Time::deltaTime();
    if (kick_ != 0) {
        kick_ -= kick_ * std::min(1.0f, kickSettle * dt);
        if (std::abs(kick_) < 1e-3f) kick_ = 0;
        tiltPivot();
    }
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

bool PlayerController::groundBelow(vec3 feet, float& groundY, vec3* normal) const {
    const vec3 from = feet + vec3(0, stepHeight, 0);
    for (const RaycastHit& hit : Physics::raycastAll(from, vec3(0, -1, 0), kGroundReach, false)) {
        if (hit.gameObject->transform().isChildOf(gameObject())) continue;
        groundY = hit.point.y;
        if (normal) *normal = hit.normal;
        return true;
    }
    return false;
}

float PlayerController::clearance(vec3 feet, vec3 direction, float wanted, vec3& normal) const {
    // The capsule's side from just above a step to the top of the head, as two spheres swept along.
    float allowed = wanted;
    const float low = stepHeight + radius, high = std::max(low, height - radius);
    for (float h : {low, high}) {
        for (const RaycastHit& hit : Physics::sphereCastAll(feet + vec3(0, h, 0), radius, direction, wanted + kSkin, false)) {
            if (hit.gameObject->transform().isChildOf(gameObject())) continue;
            // Touching a surface while moving away from it (or along it) is no obstacle.
            if (glm::dot(hit.normal, direction) > -1e-3f) continue;
            const float go = std::max(0.0f, hit.distance - kSkin);
            if (go < allowed) {
                allowed = go;
                normal = hit.normal;
            }
            break;
        }
        if (high == low) break;
    }
    return allowed;
}

}  // namespace hunt
