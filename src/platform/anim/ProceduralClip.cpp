#include "platform/anim/ProceduralClip.h"

#include <algorithm>
#include <cmath>

namespace hunt {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kIdleNod = 3.0f;       // degrees
constexpr float kIdleNodHz = 0.25f;
constexpr float kIdleSettle = 0.03f;   // units
constexpr float kHorn1Hz = 1.5f;
constexpr float kHorn2Hz = 2.0f;

PartPose& at(std::array<PartPose, kAnimPartCount>& poses, AnimPart part) {
    return poses[static_cast<size_t>(part)];
}

// Diagonal pairs swing together: front-left with back-right, front-right with back-left.
void swingLegs(std::array<PartPose, kAnimPartCount>& poses, float degrees, float hz, float time, float weight) {
    const float a = weight * degrees * std::sin(kTwoPi * hz * time);
    at(poses, AnimPart::LegFL).pitch += a;
    at(poses, AnimPart::LegBR).pitch += a;
    at(poses, AnimPart::LegFR).pitch -= a;
    at(poses, AnimPart::LegBL).pitch -= a;
}

// 0 to 1 and back, starting at 0: the head's drop over one butt.
float dip(float hz, float time) { return 0.5f * (1.0f - std::cos(kTwoPi * hz * time)); }

}  // namespace

ProceduralClip::Kind ProceduralClip::kindOf(std::string_view name) {
    if (name == "idle1") return Kind::Idle;
    if (name == "walk") return Kind::Walk;
    if (name == "run") return Kind::Run;
    if (name == "hornAttack1") return Kind::HornAttack1;
    if (name == "hornAttack2") return Kind::HornAttack2;
    if (name == "death") return Kind::Death;
    return Kind::None;
}

bool ProceduralClip::loops(Kind kind) { return kind != Kind::Death; }

void ProceduralClip::addPose(Kind kind, float time, float weight, std::array<PartPose, kAnimPartCount>& poses) {
    if (weight <= 0) return;
    switch (kind) {
        case Kind::None:
            break;
        case Kind::Idle:
            at(poses, AnimPart::Head).pitch += weight * kIdleNod * std::sin(kTwoPi * kIdleNodHz * time);
            at(poses, AnimPart::Body).sink += weight * kIdleSettle;
            break;
        case Kind::Walk:
            swingLegs(poses, kWalkSwing, kWalkHz, time, weight);
            break;
        case Kind::Run:
            swingLegs(poses, kRunSwing, kRunHz, time, weight);
            break;
        case Kind::HornAttack1:
            at(poses, AnimPart::Head).pitch += weight * kHornDrop * dip(kHorn1Hz, time);
            break;
        case Kind::HornAttack2:
            at(poses, AnimPart::Head).pitch += weight * kHornDrop * dip(kHorn2Hz, time);
            break;
        case Kind::Death: {
            const float s = std::clamp(time / kDeathSeconds, 0.0f, 1.0f);
            const float eased = s * s * (3 - 2 * s);
            at(poses, AnimPart::Model).roll += weight * kDeathRoll * eased;
            at(poses, AnimPart::Model).sink += weight * kDeathSink * eased;
            break;
        }
    }
}

}  // namespace hunt
