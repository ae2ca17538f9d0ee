#pragma once
#include "platform/ui/Tween.h"

namespace hunt {

// Tweens its object's local position between `from` and `to` (a description panel sliding in and
// out). Retained UI is laid out by rectangles, so the same change also moves the rect of every
// UI widget, label, button and slider on the object and below it: x and y in reference units,
// y down the screen. Rects are written for the object's content position, so `from` and `to`
// are offsets from the layout as written when the object starts at the origin.
class TweenPosition : public Tween {
public:
    TweenPosition() { to = vec3(0); }

    static void reflect(Reflect<TweenPosition>& r);

protected:
    void apply(vec3 value) override;
};

}  // namespace hunt
