#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/anim/AnimPart.h"
#include "platform/anim/PartPose.h"

namespace hunt {

// The built-in clips: each poses the parts of a four-legged model as a function of clip time.
//
//   clip         parts        motion
//   idle1        Head, Body   head nods 3 degrees at 0.25 Hz; body settles 0.03 units
//   walk         legs         +-20 degrees at 2 Hz, diagonal pairs (FL with BR) together
//   run          legs         +-35 degrees at 4 Hz, diagonal pairs together
//   hornAttack1  Head         drops forward 0 to 30 degrees and back, 1.5 times a second
//   hornAttack2  Head         the same, twice a second
//   death        Model        rolls 90 degrees about its forward axis and sinks 0.3 units over
//                             1 s (eased), then stays
//
// Any other clip name poses nothing: its parts rest.
class ProceduralClip {
public:
    enum class Kind : uint8_t { None, Idle, Walk, Run, HornAttack1, HornAttack2, Death };

    static Kind kindOf(std::string_view clipName);
    // Whether the clip repeats; a clip that does not holds its last pose.
    static bool loops(Kind kind);
    // Adds weight times the clip's pose at `time` (seconds since the clip started) to each part.
    static void addPose(Kind kind, float time, float weight, std::array<PartPose, kAnimPartCount>& poses);

    static constexpr float kDeathSeconds = 1.0f;   // length of the fall
    static constexpr float kDeathRoll = 90.0f;     // degrees
    static constexpr float kDeathSink = 0.3f;      // units
    static constexpr float kWalkSwing = 20.0f;     // degrees either way
    static constexpr float kWalkHz = 2.0f;
    static constexpr float kRunSwing = 35.0f;      // degrees either way
    static constexpr float kRunHz = 4.0f;
    static constexpr float kHornDrop = 30.0f;      // degrees
};

}  // namespace hunt
