#pragma once
// How far a pixel is from an area's sky, which runs from its fog colour at the horizon up to its
// sky colour.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Types.h"

namespace hunt::rendertest {

// The smallest sum of channel differences (0..255 each) between the pixel and a colour of the
// gradient from horizon to sky.
inline int offSky(const uint8_t* px, Color horizon, Color sky) {
    int best = 3 * 255;
    for (int k = 0; k <= 64; ++k) {
        const float t = k / 64.0f;
        auto ch = [t](float a, float b) { return static_cast<int>((a + (b - a) * t) * 255 + 0.5f); };
        best = std::min(best, std::abs(px[0] - ch(horizon.r, sky.r)) + std::abs(px[1] - ch(horizon.g, sky.g)) +
                                  std::abs(px[2] - ch(horizon.b, sky.b)));
    }
    return best;
}

}  // namespace hunt::rendertest
