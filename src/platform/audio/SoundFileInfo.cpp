/*
 * Judges a sound file by its header alone. probe() lets through a regular file that opens and
 * hands its stream and size to read(), which steps from chunk header to chunk header until it
 * meets "data". The problem text is set before each stage to the reason that holds if reading
 * stops there, so an early return carries the right message.
 */
#include "platform/audio/SoundFileInfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace hunt {

namespace {

// The top byte is widened before its shift, since 24 places in an int could reach the sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

SoundFileInfo SoundFileInfo::probe(const std::string& path) {
    SoundFileInfo info;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return info;  // never a FIFO or a device
    std::ifstream in(path, std::ios::binary);
    if (!in) return info;
    return read(in, static_cast<uint64_t>(st.st_size));
}

SoundFileInfo SoundFileInfo::read(std::istream& in, uint64_t size) {
    SoundFileInfo info;
    info.opens = true;
    info.problem = "not a RIFF WAVE file";
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return info;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return info;

    // Chunks follow: "fmt " gives the format and the bytes per second, "data" the size of the samples.
    uint64_t at = sizeof riff;
    // Stays 0 until a "fmt " chunk sets it, which the "data" branch tests before dividing.
    uint32_t byteRate = 0;
    std::string format = "no \"fmt \" chunk before the \"data\" chunk";
    unsigned char header[8];
    info.problem = "no \"data\" chunk";
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        at += sizeof header;
        const uint32_t chunk = le32(header + 4);
        // The min keeps the subtraction from wrapping when the position is past the end. With size
        // 100 and at 44, a chunk of up to 56 bytes fits.
        const bool fits = chunk <= size - std::min(size, at);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (chunk < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
                info.problem = "a \"fmt \" chunk too short";
                return info;
            }
            const uint16_t tag = le16(fmt), channels = le16(fmt + 2), bits = le16(fmt + 14);
            const uint32_t rate = le32(fmt + 4);
            byteRate = le32(fmt + 8);
            // The byte rate must agree with the other fields: 44100 Hz, 2 channels and 16 bits
            // need 176400. The product is taken in 64 bits so that it cannot wrap.
            const bool pcm = tag == 1 && channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000 &&
                             (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
                             uint64_t(byteRate) == uint64_t(rate) * channels * (bits / 8);
            format = pcm ? "" : "not plain PCM samples (format " + std::to_string(tag) + ", " + std::to_string(channels) +
                                    " channels, " + std::to_string(rate) + " Hz, " + std::to_string(bits) + " bits)";
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (byteRate == 0) {
                info.problem = format;
                return info;
            }
            info.knownLength = true;
            // The length comes from the size the header claims, even when the file is shorter:
            // 352800 bytes at 176400 a second give 2 s.
            info.seconds = static_cast<float>(static_cast<double>(chunk) / byteRate);
            info.problem = !format.empty() ? format : fits ? "" : "the \"data\" chunk runs past the end of the file";
            return info;
        }
        if (!fits) {
            info.problem = "a chunk runs past the end of the file";
            return info;
        }
        // The position is absolute, so the 16 bytes already read from "fmt " do not matter. A
        // chunk of 5 bytes moves it by 6.
        at += chunk + (chunk & 1);  // chunks are padded to an even size
        in.seekg(static_cast<std::streamoff>(at), std::ios::beg);
    }
    return info;
}

}  // namespace hunt
