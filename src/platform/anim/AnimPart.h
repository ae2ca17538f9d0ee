#pragma once
#include <cstddef>

namespace hunt {

// The parts of a four-legged model that the built-in clips pose, found by object name under the
// animated object: "LegFL", "LegFR", "LegBL", "LegBR", "Head", "Body" and the model root "Model".
enum class AnimPart : unsigned char { LegFL, LegFR, LegBL, LegBR, Head, Body, Model };

inline constexpr size_t kAnimPartCount = 7;

// The conventional object name of a part ("LegFL"…"Model").
constexpr const char* animPartName(AnimPart part) {
    constexpr const char* names[kAnimPartCount] = {"LegFL", "LegFR", "LegBL", "LegBR", "Head", "Body", "Model"};
    return names[static_cast<size_t>(part)];
}

}  // namespace hunt
