#pragma once
#include <string>

namespace hunt {

// What can be told about a sound file without a device: whether it opens and, for a PCM WAV
// file, how long it plays.
struct SoundFileInfo {
    bool opens = false;       // the file exists and can be read
    bool knownLength = false; // a WAV file whose header gives its length
    float seconds = 0;        // its length when known

    // Reads the file's header (a few dozen bytes; the sound data is skipped).
    static SoundFileInfo probe(const std::string& path);
};

}  // namespace hunt
