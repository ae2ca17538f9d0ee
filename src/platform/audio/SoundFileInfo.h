#pragma once
#include <cstdint>
#include <istream>
#include <string>

namespace hunt {

// What can be told about a sound file without a device: whether it opens and, for a PCM WAV
// file, how long it plays and whether its header holds together.
struct SoundFileInfo {
    bool opens = false;       // the file exists, is a regular file and can be read
    bool knownLength = false; // a WAV file whose header gives its length
    float seconds = 0;        // its length when known
    std::string problem;      // "" for a PCM WAV file whose header and chunks fit the file; else what is wrong

    // Reads the file's header (a few dozen bytes; the sound data is skipped).
    static SoundFileInfo probe(const std::string& path);
    // The same from a stream holding size bytes (opens is true).
    static SoundFileInfo read(std::istream& in, uint64_t size);
};

}  // namespace hunt
