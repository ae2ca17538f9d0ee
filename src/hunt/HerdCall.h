#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

// Stag calls from the herd now and then: every minGap to maxGap seconds of game time (so never
// while the hunt is paused) one of the live objects tagged `tag`, picked at random, calls from
// where it stands, heard from its direction and fading with distance (a placed sound effect,
// silent while the sound switch is off). Its own seeded random source keeps the rest of the game's
// draws, and so every hunt, as they were.
class HerdCall : public Behaviour {
public:
    static void reflect(Reflect<HerdCall>& r);

    std::string tag = "Enemy";
    std::string clip = "stag_call.wav";
    float minGap = 9;          // seconds
    float maxGap = 22;
    float volume = 0.8f;
    float minDistance = 8;     // units: full strength within
    float maxDistance = 160;   // units: out of hearing from
    int seed = 7;
    float wait = 0;            // seconds to the next call
    int32_t calls = 0;         // calls made in this hunt
    vec3 lastCall{0};          // where the last one came from

    void start() override;
    void update() override;

private:
    float nextGap();
    Random random_;
};

}  // namespace hunt
