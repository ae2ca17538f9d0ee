#pragma once
#include <cstddef>

namespace hunt {

// The parts of a four-legged model that the built-in clips pose, found by object name under the
// animated object: the upper legs "LegFL", "LegFR", "LegBL", "LegBR" (front/back, left/right),
// "Head", "Body", the model root "Model", "Neck", "Tail", and the lower legs "KneeFL", "KneeFR",
// "KneeBL", "KneeBR" (each turning at its knee or hock, below its upper leg).
enum class AnimPart : unsigned char {
    LegFL, LegFR, LegBL, LegBR, Head, Body, Model, Neck, Tail, KneeFL, KneeFR, KneeBL, KneeBR
};

inline constexpr size_t kAnimPartCount = 13;

// The conventional object name of a part ("LegFL"…"KneeBR").
constexpr const char* animPartName(AnimPart part) {
    constexpr const char* names[kAnimPartCount] = {"LegFL", "LegFR", "LegBL", "LegBR", "Head", "Body", "Model",
                                                   "Neck", "Tail", "KneeFL", "KneeFR", "KneeBL", "KneeBR"};
    return names[static_cast<size_t>(part)];
}

}  // namespace hunt
