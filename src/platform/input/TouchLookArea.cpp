/*
 * Turns the finger's step between two frames into two axis values, which track stores and axis
 * hands out by name until the next track.
 */
#include "platform/input/TouchLookArea.h"

#include <algorithm>

#include "platform/core/Reflect.h"

namespace hunt {

void TouchLookArea::reflect(Reflect<TouchLookArea>& r) {
    r.field("rect", static_cast<Rect TouchLookArea::*>(&TouchLookArea::rect))
        .field("texture", static_cast<std::string TouchLookArea::*>(&TouchLookArea::texture)).names(FieldFile::Texture)
        .field("horizontal", &TouchLookArea::horizontal)
        .field("vertical", &TouchLookArea::vertical)
        .field("sensitivity", &TouchLookArea::sensitivity);
}

void TouchLookArea::track(const vec2* now, const vec2* previous) {
    if (!now || !previous) {
        value_ = vec2(0);
        return;
    }
    // At sensitivity 0.1 a step of 5 units right and 20 up gives 0.5 and 2, and the latter is
    // clamped to 1.
    const vec2 d = (*now - *previous) * sensitivity;
    value_ = {std::clamp(d.x, -1.0f, 1.0f), std::clamp(-d.y, -1.0f, 1.0f)};
}

float TouchLookArea::axis(std::string_view name) const {
    if (name == horizontal) return value_.x;
    if (name == vertical) return value_.y;
    return 0;
}

}  // namespace hunt
