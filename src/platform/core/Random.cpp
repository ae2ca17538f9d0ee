/*
 * Draws numbers from one seeded state that each call advances, so adding or reordering draws
 * changes all later results.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace hunt {

void Random::reseed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

uint32_t Random::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for 32 bits, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::rangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // limit is 2^32 mod span. For span 10 it is 6, so draws 0 to 5 are repeated and the 4294967290
    // values left divide evenly by 10.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const uint32_t limit = static_cast<uint32_t>(-span) % span;
    uint32_t r;
    do r = next();
    while (r < limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::value01() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

quat Random::uniformRotation() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = value01(), u2 = value01() * 6.28318530718f, u3 = value01() * 6.28318530718f;
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(quat(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

int Random::range(int min, int maxExclusive) { return Engine::current().random().rangeInt(min, maxExclusive); }
float Random::value() { return Engine::current().random().value01(); }
quat Random::rotationUniform() { return Engine::current().random().uniformRotation(); }

}  // namespace hunt
