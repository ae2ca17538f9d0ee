#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hunt {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// An RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// A rectangle in screen or layout units: top-left corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace hunt
