/*
 * Turns a clip kind, a time and a weight into offsets on an array of part poses. addPose picks the
 * kind's case, which writes through at() itself or hands over to gait, horns or death. Each
 * contribution is scaled by the weight and added to what is there, so clips blend by calling
 * addPose once per clip on the same array, which the caller must first set to rest. Nothing is
 * kept between calls: the pose depends on the arguments alone.
 */
#include "platform/anim/ProceduralClip.h"

#include <algorithm>
#include <cmath>

namespace hunt {

namespace {

using Poses = std::array<PartPose, kAnimPartCount>;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kIdleNod = 3.0f;       // degrees
constexpr float kIdleNodHz = 0.25f;
constexpr float kIdleLook = 12.0f;     // degrees either way
constexpr float kIdleLookHz = 0.09f;
constexpr float kIdleSettle = 0.03f;   // units
constexpr float kTailFlick = 14.0f;    // degrees
constexpr float kTailFlickHz = 0.6f;
constexpr float kWalkBob = 4.0f;       // head, degrees
constexpr float kWalkRise = 0.025f;    // body, units
constexpr float kRunBob = 6.0f;
constexpr float kRunRock = 3.0f;       // body, degrees
constexpr float kRunRise = 0.05f;
constexpr float kRunTail = 35.0f;      // raised, degrees
constexpr float kHocks = 0.85f;        // of a front knee's bend, the other way
constexpr float kHorn1Hz = 1.5f;
constexpr float kHorn2Hz = 2.0f;
constexpr float kBuckleSeconds = 0.35f;
constexpr float kBuckleKnee = 70.0f;   // front knees, degrees
constexpr float kBuckleLean = 8.0f;    // the model, front down, degrees
constexpr float kBuckleSink = 0.15f;   // of the body's height
constexpr float kRollStart = 0.2f;     // seconds
constexpr float kLyingKnee = 40.0f;    // front knees once down, degrees

PartPose& at(Poses& poses, AnimPart part) { return poses[static_cast<size_t>(part)]; }

// Smoothstep: it starts and ends with no speed, and 0.25 gives 0.0625 * 2.5 = 0.156. The clamp
// holds 0 before a movement begins and 1 after it ends, which is what keeps the death pose still
// at late times.
float ease(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return s * s * (3 - 2 * s);
}

// A trotting gait: diagonal pairs swing together, front-left with back-right, front-right with
// back-left. A leg lifts while it swings forward (its angle falling), and its knee bends then.
void gait(Poses& poses, float degrees, float knee, float hz, float time, float weight) {
    const float phase = kTwoPi * hz * time;
    // The first pair's angle falls while the cosine is negative and the other pair's while it is
    // positive, so one pair bends as the other stands. Walking at 0.25 s the phase is pi: the
    // swing is 0, liftA is 35 degrees and liftB is 0.
    const float a = weight * degrees * std::sin(phase);
    const float liftA = weight * knee * std::max(0.0f, -std::cos(phase));  // FL and BR swinging forward
    const float liftB = weight * knee * std::max(0.0f, std::cos(phase));   // FR and BL
    at(poses, AnimPart::LegFL).pitch += a;
    at(poses, AnimPart::LegBR).pitch += a;
    at(poses, AnimPart::LegFR).pitch -= a;
    at(poses, AnimPart::LegBL).pitch -= a;
    at(poses, AnimPart::KneeFL).pitch += liftA;
    // Hind knees fold the other way, hence the minus: a lift of 35 degrees bends them by -29.75.
    at(poses, AnimPart::KneeBR).pitch -= kHocks * liftA;
    at(poses, AnimPart::KneeFR).pitch += liftB;
    at(poses, AnimPart::KneeBL).pitch -= kHocks * liftB;
}

// 0 to 1 and back, starting at 0: the head's drop over one butt.
float dip(float hz, float time) { return 0.5f * (1.0f - std::cos(kTwoPi * hz * time)); }

void horns(Poses& poses, float hz, float time, float weight) {
    // The weight is already in d, so the lines below must not apply it again. At 1.5 Hz the dip
    // peaks after a third of a second, with the head at 30 degrees, the neck at 9 and the body at
    // 5.
    const float d = weight * dip(hz, time);
    at(poses, AnimPart::Head).pitch += ProceduralClip::kHornDrop * d;
    at(poses, AnimPart::Neck).pitch += 0.3f * ProceduralClip::kHornDrop * d;
    at(poses, AnimPart::Body).pitch += 5 * d;
    at(poses, AnimPart::Body).sink += 0.06f * d;
    for (AnimPart leg : {AnimPart::LegFL, AnimPart::LegFR}) at(poses, leg).pitch -= 10 * d;
    for (AnimPart knee : {AnimPart::KneeFL, AnimPart::KneeFR}) at(poses, knee).pitch += 15 * d;
}

void death(Poses& poses, float time, float weight, float bodyHeight) {
    const float buckle = ease(time / kBuckleSeconds);
    // The roll starts before the buckle has finished, so the two overlap from 0.2 s to 0.35 s. At
    // 0.6 s this is ease(0.4 / 0.8) = 0.5, a roll of 45 degrees.
    const float down = ease((time - kRollStart) / (ProceduralClip::kDeathSeconds - kRollStart));
    PartPose& model = at(poses, AnimPart::Model);
    model.roll += weight * ProceduralClip::kDeathRoll * down;
    // The lean fades out as the roll comes in, so the final pose is a pure roll.
    model.pitch += weight * kBuckleLean * buckle * (1 - down);
    // Blends from the buckled depth to the lying depth. For a body height of 1 it is 0.075 + 0.35
    // = 0.425 at 0.6 s and 0.7 at the end, leaving the centre at 0.3. A height of 0 gives no sink.
    model.sink += weight * bodyHeight * (kBuckleSink * buckle * (1 - down) + (1 - ProceduralClip::kDeathLie) * down);
    // Bends to nearly 70 degrees, then relaxes to 70 - 30 = 40 as the model goes down; the hind
    // knees end at -20.4.
    const float knee = kBuckleKnee * buckle - (kBuckleKnee - kLyingKnee) * down;
    for (AnimPart k : {AnimPart::KneeFL, AnimPart::KneeFR}) at(poses, k).pitch += weight * knee;
    for (AnimPart k : {AnimPart::KneeBL, AnimPart::KneeBR}) at(poses, k).pitch -= weight * kHocks * 0.6f * knee;
    at(poses, AnimPart::Head).pitch += weight * 15 * down;
}

}  // namespace

// Names must match exactly, case included.
ProceduralClip::Kind ProceduralClip::kindOf(std::string_view name) {
    if (name == "idle1") return Kind::Idle;
    if (name == "walk") return Kind::Walk;
    if (name == "run") return Kind::Run;
    if (name == "hornAttack1") return Kind::HornAttack1;
    if (name == "hornAttack2") return Kind::HornAttack2;
    if (name == "death") return Kind::Death;
    return Kind::None;
}

// None counts as looping too, which changes nothing because it adds no pose.
bool ProceduralClip::loops(Kind kind) { return kind != Kind::Death; }

void ProceduralClip::addPose(Kind kind, float time, float weight, const Rig& rig, Poses& poses) {
    // A negative weight is ignored, not subtracted.
    if (weight <= 0) return;
    switch (kind) {
        case Kind::None:
            break;
        case Kind::Idle: {
            at(poses, AnimPart::Head).pitch += weight * kIdleNod * std::sin(kTwoPi * kIdleNodHz * time);
            at(poses, AnimPart::Head).yaw += weight * kIdleLook * std::sin(kTwoPi * kIdleLookHz * time);
            at(poses, AnimPart::Body).sink += weight * kIdleSettle;
            // The negative half must be cut off before the power: an even power would turn it into
            // a second flick. The sixth power narrows the peak, so a sine of 0.7 gives only 0.12
            // and the tail rests for most of each cycle.
            const float flick = std::pow(std::max(0.0f, std::sin(kTwoPi * kTailFlickHz * time)), 6.0f);
            at(poses, AnimPart::Tail).roll += weight * kTailFlick * flick;
            break;
        }
        case Kind::Walk: {
            gait(poses, kWalkSwing, kWalkKnee, kWalkHz, time, weight);
            const float step = kTwoPi * 2 * kWalkHz * time;  // two steps to a stride
            at(poses, AnimPart::Head).pitch += weight * kWalkBob * std::sin(step);
            // The neck trails the head by 0.6 radians, about 24 ms at four steps a second.
            at(poses, AnimPart::Neck).pitch += weight * 0.5f * kWalkBob * std::sin(step - 0.6f);
            // Half of 1 + cosine stays within 0 to 1, so the body dips below its rest height but
            // never rises above it.
            at(poses, AnimPart::Body).sink += weight * kWalkRise * 0.5f * (1 + std::cos(step));
            break;
        }
        case Kind::Run: {
            gait(poses, kRunSwing, kRunKnee, kRunHz, time, weight);
            // The same phase as in gait, so the rocking stays in time with the legs; the bounce
            // doubles it for two dips a stride.
            const float stride = kTwoPi * kRunHz * time;
            at(poses, AnimPart::Body).pitch += weight * kRunRock * std::sin(stride);
            at(poses, AnimPart::Body).sink += weight * kRunRise * 0.5f * (1 + std::cos(2 * stride));
            at(poses, AnimPart::Head).pitch += weight * kRunBob * std::cos(stride);
            at(poses, AnimPart::Neck).pitch -= weight * 0.5f * kRunBob * std::cos(stride);
            at(poses, AnimPart::Tail).pitch += weight * kRunTail;
            break;
        }
        case Kind::HornAttack1:
            horns(poses, kHorn1Hz, time, weight);
            break;
        case Kind::HornAttack2:
            horns(poses, kHorn2Hz, time, weight);
            break;
        case Kind::Death:
            death(poses, time, weight, rig.bodyHeight);
            break;
    }
}

}  // namespace hunt
