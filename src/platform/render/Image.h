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

    // Reads a PNG (or any format stb_image knows). False with a message naming the file on failure.
    static bool load(const std::string& path, Image& out, std::string& error);
    // Writes a PNG. False with a message naming the file on failure.
    bool savePng(const std::string& path, std::string& error) const;

    // The four channels of one pixel; x, y inside the picture.
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace hunt
