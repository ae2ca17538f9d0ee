#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hunt {

// An RGBA picture in memory, 8 bits a channel, rows top to bottom: screenshots and textures.
class Image {
public:
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, R G B A

    static constexpr int kMaxSide = 4096;                       // pixels a side of a picture read
    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;  // a picture file read

    // Reads a PNG: a regular file of at most kMaxFileBytes, at most
    // kMaxSide pixels a side. False with a message naming the file on failure.
    static bool load(const std::string& path, Image& out, std::string& error);
    // The same from the bytes of a file; the message says what is wrong, without a name.
    static bool decode(const uint8_t* data, size_t size, Image& out, std::string& error);
    // Writes a PNG. False with a message naming the file on failure.
    bool savePng(const std::string& path, std::string& error) const;

    // The four channels of one pixel; x, y inside the picture.
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace hunt
