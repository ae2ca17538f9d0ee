// The picture decoder textures go through (PNG, with the size limits). Seeds: fuzz/seeds/ImageFuzz.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hunt::Image image;
    std::string error;
    if (hunt::Image::decode(data, size, image, error)) {
        if (image.width < 1 || image.height < 1 || image.width > hunt::Image::kMaxSide || image.height > hunt::Image::kMaxSide ||
            image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
            std::abort();
    }
    return 0;
}
