#include "platform/audio/SoundFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace hunt {

namespace {

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

SoundFileInfo SoundFileInfo::probe(const std::string& path) {
    SoundFileInfo info;
    std::ifstream in(path, std::ios::binary);
    if (!in) return info;
    info.opens = true;

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return info;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return info;

    // Chunks follow: "fmt " gives the bytes per second, "data" the size of the samples.
    uint32_t byteRate = 0;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        const uint32_t size = le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return info;
            byteRate = le32(fmt + 8);
            in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (byteRate == 0) return info;
            info.knownLength = true;
            info.seconds = static_cast<float>(static_cast<double>(size) / byteRate);
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even size
        }
    }
    return info;
}

}  // namespace hunt
