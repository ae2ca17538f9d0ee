#pragma once
#include <cstdint>

#include "platform/core/Types.h"

namespace hunt {

// The engine's seeded random source (a PCG32 stream): the same seed gives the same game.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int rangeInt(int min, int maxExclusive);
    // Uniform float in [0, 1).
    float value01();
    // A uniformly distributed rotation.
    quat uniformRotation();

    // The same, on the running engine's source.
    static int range(int min, int maxExclusive);
    static float value();
    static quat rotationUniform();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace hunt
