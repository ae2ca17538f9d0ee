// The WAV header reader sounds go through (length, format, chunks against the file's size).
// Seeds: fuzz/seeds/SoundFuzz.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/audio/SoundFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const hunt::SoundFileInfo info = hunt::SoundFileInfo::read(in, size);
    if (info.knownLength && !(std::isfinite(info.seconds) && info.seconds >= 0)) std::abort();
    if (info.problem.empty() && !info.knownLength) std::abort();  // "plays" needs a length
    return 0;
}
