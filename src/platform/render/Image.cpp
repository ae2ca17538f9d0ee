#include "platform/render/Image.h"

// The one home of the stb image reader and writer (third-party code: its warnings are not ours).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG  // the one format content uses: the smallest decoder to trust
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/core/BoundedFile.h"

namespace hunt {

namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// What the PNG decoder should not be handed: chunks that run past the end, and an empty image-data
// chunk (the decoder copies it from a null pointer). "" when the chunks hold together.
std::string pngChunkProblem(const uint8_t* bytes, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return "";  // not a PNG: the decoder says so
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = be32(bytes + at);
        if (length > size - at - 8) return "a PNG chunk runs past the end of the file";
        if (length == 0 && std::memcmp(bytes + at + 4, "IDAT", 4) == 0) return "an empty PNG image-data chunk";
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
        at += 12 + size_t(length);  // length, type, data, checksum
    }
    return "";
}

}  // namespace

bool Image::load(const std::string& path, Image& out, std::string& error) {
    std::string bytes, why;
    if (!BoundedFile::read(path, kMaxFileBytes, bytes, why)) {
        error = path + ": cannot read the image (it " + why + ")";
        return false;
    }
    if (decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why)) return true;
    error = path + ": cannot read the image (" + why + ")";
    return false;
}

bool Image::decode(const uint8_t* bytes, size_t size, Image& out, std::string& error) {
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too large";
        return false;
    }
    if (std::string problem = pngChunkProblem(bytes, size); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    int w = 0, h = 0, channels = 0;
    const int length = static_cast<int>(size);
    // The size the header claims is checked before any pixel memory is taken.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unknown format";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = std::to_string(w) + "x" + std::to_string(h) + " pixels; at most " + std::to_string(kMaxSide) +
                " a side (the limit)";
        return false;
    }
    stbi_uc* data = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unknown reason";
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool Image::savePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
        error = path + ": no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = path + ": cannot write the PNG (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace hunt
