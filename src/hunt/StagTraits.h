#pragma once

namespace hunt {

// The constants that tell the horned stag variants of the areas apart.
struct StagTraits {
    const char* targetPrefix;  // "JTarget": target points are prefix + 1 … 5
    int thinkMin;              // frames until the next target choice: [thinkMin, thinkMaxExclusive)
    int thinkMaxExclusive;
    float farThreshold;        // units: beyond it the stag walks
    float nearThreshold;       // units: within it the stag attacks
    const char* attackClip;
    float turnFactor;          // how fast it turns toward the player while attacking (per second)
};

}  // namespace hunt
