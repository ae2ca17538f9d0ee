#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/anim/AnimPart.h"
#include "platform/anim/PartPose.h"

namespace hunt {

// The built-in clips: each poses the parts of a four-legged model as a function of clip time.
// A leg "lifts" while it swings forward: its knee bends then (front knees fold back, hocks forward).
//
//   clip         motion
//   idle1        head nods 3 degrees at 0.25 Hz and looks slowly about; body settles 0.03 units;
//                the tail flicks now and then
//   walk         legs +-20 degrees at 2 Hz, diagonal pairs (FL with BR) together, knees bending
//                35 degrees as a leg lifts; head bobs 4 degrees and body rises and falls at each step
//   run          legs +-35 degrees at 4 Hz, diagonal pairs together, knees bending 60 degrees;
//                body rocks and bounces, head bobs 6 degrees, tail raised
//   hornAttack1  head drops forward 0 to 30 degrees and back, 1.5 times a second, neck and body
//                lowering with it and the front legs bracing forward
//   hornAttack2  the same, twice a second
//   death        front knees buckle (0.35 s) while the model rolls 90 degrees about its forward axis
//                (from 0.2 s to 1 s, eased) and sinks until its body lies on its side at
//                kDeathLie of its standing height; then it stays
//
// Any other clip name poses nothing: its parts rest.
class ProceduralClip {
public:
    enum class Kind : uint8_t { None, Idle, Walk, Run, HornAttack1, HornAttack2, Death };

    // Facts of the model that a clip scales to.
    struct Rig {
        float bodyHeight = 0;  // the body's centre above the animated object's origin (its feet), units
    };

    static Kind kindOf(std::string_view clipName);
    // Whether the clip repeats; a clip that does not holds its last pose.
    static bool loops(Kind kind);
    // Adds weight times the clip's pose at `time` (seconds since the clip started) to each part.
    static void addPose(Kind kind, float time, float weight, const Rig& rig, std::array<PartPose, kAnimPartCount>& poses);

    static constexpr float kDeathSeconds = 1.0f;   // until it lies still
    static constexpr float kDeathRoll = 90.0f;     // degrees
    static constexpr float kDeathLie = 0.3f;       // the lying body's centre height, of its standing height
    static constexpr float kWalkSwing = 20.0f;     // degrees either way
    static constexpr float kWalkHz = 2.0f;
    static constexpr float kWalkKnee = 35.0f;      // degrees at the height of a step
    static constexpr float kRunSwing = 35.0f;      // degrees either way
    static constexpr float kRunHz = 4.0f;
    static constexpr float kRunKnee = 60.0f;
    static constexpr float kHornDrop = 30.0f;      // degrees
};

}  // namespace hunt
