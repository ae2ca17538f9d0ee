#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace hunt::test {

// A tiny glTF 2.0 model written the way tools/make-models writes one: an octahedron of radius 1
// (mesh "Gem"), positions, normals, vertex colours (all `rgb`) and 16-bit indices in one buffer
// embedded as base64. Tests break it by editing the text or the bytes before they are encoded.
struct TestModel {
    std::vector<uint8_t> buffer;  // positions (0), normals (72), colours (144), indices (168); 216 bytes
    std::string positionCount = "6";
    std::string mode = "4";
    std::string uri;  // "" for the embedded data
    bool normals = true;

    explicit TestModel(uint8_t r = 40, uint8_t g = 200, uint8_t b = 60) {
        const float corners[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int pass = 0; pass < 2; ++pass)  // positions, then the same as normals
            for (const auto& c : corners) append(c, sizeof c);
        for (int i = 0; i < 6; ++i) {
            const uint8_t rgba[4] = {r, g, b, 255};
            append(rgba, 4);
        }
        // One face per octant, wound counter-clockwise seen from outside.
        for (int sx : {0, 1})
            for (int sy : {2, 3})
                for (int sz : {4, 5}) {
                    const bool flipped = ((sx == 1) + (sy == 3) + (sz == 5)) % 2 == 1;
                    const uint16_t tri[3] = {uint16_t(sx), uint16_t(flipped ? sz : sy), uint16_t(flipped ? sy : sz)};
                    append(tri, sizeof tri);
                }
    }

    // Sets index n (0 to 23) to a value.
    void setIndex(size_t n, uint16_t value) { std::memcpy(buffer.data() + 168 + 2 * n, &value, 2); }

    std::string text() const {
        const std::string attributes = std::string(R"({"POSITION": 0)") + (normals ? R"(, "NORMAL": 1)" : "") +
                                       R"(, "COLOR_0": 2})";
        return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Model", "children": [1]}, {"name": "Gem", "mesh": 0}],
  "meshes": [{"name": "Gem", "primitives": [{"attributes": )" + attributes + R"(, "indices": 3, "mode": )" + mode + R"(}]}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": )" + positionCount + R"(, "type": "VEC3", "min": [-1, -1, -1], "max": [1, 1, 1]},
    {"bufferView": 1, "componentType": 5126, "count": 6, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5121, "normalized": true, "count": 6, "type": "VEC4"},
    {"bufferView": 3, "componentType": 5123, "count": 24, "type": "SCALAR"}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 72}, {"buffer": 0, "byteOffset": 72, "byteLength": 72},
    {"buffer": 0, "byteOffset": 144, "byteLength": 24}, {"buffer": 0, "byteOffset": 168, "byteLength": 48}],
  "buffers": [{"byteLength": )" + std::to_string(buffer.size()) + R"(, "uri": ")" +
               (uri.empty() ? "data:application/octet-stream;base64," + base64() : uri) + R"("}]})";
    }

private:
    void append(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        buffer.insert(buffer.end(), p, p + n);
    }
    std::string base64() const {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (size_t i = 0; i < buffer.size(); i += 3) {
            const uint32_t n = uint32_t(buffer[i]) << 16 | (i + 1 < buffer.size() ? uint32_t(buffer[i + 1]) << 8 : 0) |
                               (i + 2 < buffer.size() ? buffer[i + 2] : 0);
            out += digits[n >> 18 & 63];
            out += digits[n >> 12 & 63];
            out += i + 1 < buffer.size() ? digits[n >> 6 & 63] : '=';
            out += i + 2 < buffer.size() ? digits[n & 63] : '=';
        }
        return out;
    }
};

}  // namespace hunt::test
