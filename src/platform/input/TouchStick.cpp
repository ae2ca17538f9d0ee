/*
 * Turns the finger's offset from the centre of the rect into a direction no longer than 1, stored
 * by track and read by name through axis.
 */
#include "platform/input/TouchStick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Reflect.h"

namespace hunt {

void TouchStick::reflect(Reflect<TouchStick>& r) {
    r.field("rect", static_cast<Rect TouchStick::*>(&TouchStick::rect))
        .field("keepShape", static_cast<bool TouchStick::*>(&TouchStick::keepShape))
        .field("texture", static_cast<std::string TouchStick::*>(&TouchStick::texture)).names(FieldFile::Texture)
        .field("horizontal", &TouchStick::horizontal)
        .field("vertical", &TouchStick::vertical);
}

void TouchStick::track(const vec2* now, const vec2*) {
    if (!now) {
        value_ = vec2(0);
        return;
    }
    const vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    // At least 1, so an empty rect does not divide by zero.
    const float reach = std::max(1.0f, std::min(rect.width, rect.height) / 2);
    vec2 v = (*now - centre) / reach;
    v.y = -v.y;  // screen y grows downward
    const float len = glm::length(v);
    // Limits the length, not each axis: 120 right and 160 up at a reach of 100 is (1.2, 1.6),
    // length 2, and becomes (0.6, 0.8).
    value_ = len > 1 ? v / len : v;
}

float TouchStick::axis(std::string_view name) const {
    if (name == horizontal) return value_.x;
    if (name == vertical) return value_.y;
    return 0;
}

}  // namespace hunt
