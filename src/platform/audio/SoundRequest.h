#pragma once
#include <string>

#include "platform/audio/SoundPlace.h"

namespace hunt {

// What an audio backend is asked to play; members name only what differs from the defaults.
struct SoundRequest {
    std::string path;  // the sound file (a path the process can open)
    float gain = 1;    // 0 (silent, still playing) to 1; a placed voice's fall-off with distance included
    bool loop = false; // repeat until stopped
    SoundPlace place;  // panning (the gain carries the distance)
};

}  // namespace hunt
