/*
 * Eases one weight per Animator flag toward 0 or 1 and adds the weighted offsets to the local pose
 * captured in start(). Each frame's pose is computed afresh from that rest pose, so start() must
 * run before update() and offsets do not pile up. The bolt keeps its own clock, which cycleBolt()
 * rewinds and update() advances.
 */
#include "platform/kit/WeaponPose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

namespace hunt {

void WeaponPose::reflect(Reflect<WeaponPose>& r) {
    r.field("ease", &WeaponPose::ease)
        .field("recoil", &WeaponPose::recoil)
        .field("recoilPitch", &WeaponPose::recoilPitch)
        .field("raised", &WeaponPose::raised)
        .field("swayWidth", &WeaponPose::swayWidth)
        .field("swayRate", &WeaponPose::swayRate)
        .field("lag", &WeaponPose::lag)
        .field("bolt", &WeaponPose::bolt)
        .field("boltTravel", &WeaponPose::boltTravel)
        .field("boltTime", &WeaponPose::boltTime);
}

void WeaponPose::start() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    if (GameObject* b = bolt.get()) boltRest_ = b->transform().localPosition();
}

void WeaponPose::cycleBolt() { boltAge_ = 0; }

void WeaponPose::update() {
    const float dt = Time::deltaTime();
    // Tests the age before adding dt, so the frame that passes boltTime still runs with phase 1
    // and brings the bolt home.
    if (GameObject* b = bolt.get(); b && boltAge_ <= boltTime) {
        boltAge_ += dt;
        // Back to boltTravel at half the cycle, home at its end.
        const float phase = boltTime > 0 ? std::min(1.0f, boltAge_ / boltTime) : 1.0f;
        b->transform().setLocalPosition(boltRest_ + boltTravel * std::sin(phase * 3.14159265f));
    }
    const auto* animator = gameObject()->getComponent<Animator>();
    if (!animator) return;
    // Capped at 1 so a long frame cannot overshoot: ease 12 and a 0.1 s frame would give 1.2.
    const float t = std::min(1.0f, dt * ease);
    auto toward = [&](float& v, const char* flag) { v += ((animator->getBool(flag) ? 1.0f : 0.0f) - v) * t; };
    toward(shoot_, "shoot");
    toward(zoom_, "zoom");
    toward(walk_, "walk");
    toward(aimX_, "aim");
    toward(aimY_, "aimY");
    phase_ = std::fmod(phase_ + dt * swayRate, 6.2831853f);
    // The absolute cosine makes the weapon lowest as it crosses the middle, so it dips twice per
    // sway cycle.
    const vec3 sway(std::sin(phase_) * swayWidth, -std::abs(std::cos(phase_)) * swayWidth * 0.5f, 0);
    transform().setLocalPosition(restPosition_ + recoil * shoot_ + raised * zoom_ + sway * walk_ +
                                 vec3(lag.x * aimX_, lag.y * aimY_, 0));
    transform().setLocalRotation(restRotation_ * glm::angleAxis(glm::radians(-recoilPitch * shoot_), vec3(1, 0, 0)));
}

}  // namespace hunt
