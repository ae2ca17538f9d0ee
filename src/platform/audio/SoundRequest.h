#pragma once
#include <string>

namespace hunt {

// What an audio backend is asked to play; members name only what differs from the defaults.
struct SoundRequest {
    std::string path;  // the sound file (a path the process can open)
    float gain = 1;    // 0 (silent, still playing) to 1
    bool loop = false; // repeat until stopped
};

}  // namespace hunt
