/*
 * Converts between a control's rect as laid out and where it lies on the screen in use: placed
 * goes forward, and own takes a point back by inverting placed's result.
 */
#include "platform/input/TouchControl.h"

namespace hunt {

namespace {
constexpr float kReferenceWidth = 1280, kReferenceHeight = 800;  // layout units across and down
}  // namespace

Rect TouchControl::placed(const Layout& layout) const {
    Rect r = rect;
    if (layout.mirrored) r.x = kReferenceWidth - r.x - r.width;
    if (!keepShape) return r;
    // Judged after mirroring, so a mirrored control holds to its new side.
    const bool right = r.x + r.width / 2 > kReferenceWidth / 2;
    if (layout.scale > 0 && layout.scale != 1) {
        const float edge = right ? kReferenceWidth : 0;
        // At scale 1.5 a control at x 1100, 100 wide, moves to 1010 and becomes 150 wide; its gap
        // to the right edge grows from 80 to 120.
        r = Rect{edge + (r.x - edge) * layout.scale, kReferenceHeight + (r.y - kReferenceHeight) * layout.scale,
                 r.width * layout.scale, r.height * layout.scale};
    }
    if (layout.across <= 0 || layout.across == 1) return r;
    const float width = r.width / layout.across;
    const float x = right ? kReferenceWidth - (kReferenceWidth - r.x - r.width) / layout.across - width : r.x / layout.across;
    return Rect{x, r.y, width, r.height};
}

vec2 TouchControl::own(vec2 point, const Layout& layout) const {
    const Rect at = placed(layout);
    if (at.width <= 0 || at.height <= 0) return point;
    return vec2(rect.x + (point.x - at.x) * rect.width / at.width, rect.y + (point.y - at.y) * rect.height / at.height);
}

}  // namespace hunt
