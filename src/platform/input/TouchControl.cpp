#include "platform/input/TouchControl.h"

namespace hunt {

namespace {
constexpr float kReferenceWidth = 1280;  // layout units across
}  // namespace

Rect TouchControl::placed(float across) const {
    if (!keepShape || across <= 0) return rect;
    const float width = rect.width / across;
    const bool right = rect.x + rect.width / 2 > kReferenceWidth / 2;
    const float x = right ? kReferenceWidth - (kReferenceWidth - rect.x - rect.width) / across - width : rect.x / across;
    return Rect{x, rect.y, width, rect.height};
}

vec2 TouchControl::own(vec2 point, float across) const {
    if (!keepShape || across <= 0) return point;
    const Rect at = placed(across);
    return vec2(rect.x + (point.x - at.x) * across, point.y);
}

}  // namespace hunt
