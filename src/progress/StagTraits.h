#pragma once

namespace hunt {

// How an area's stag wanders, reacts and attacks (one row of the area table per area).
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
