#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/core/Value.h"

namespace hunt {

template <class T>
class Reflect;
class UIWidget;

// A horizontal slider of the 1280 by 800 reference layout with a value from 0 (left end) to 1
// (right end), dragged by a finger or the left mouse button.
//
//   pointer goes down inside `rect`   the slider takes that pointer; the value jumps under it
//   frames while it is held           the value follows its x, clamped to 0..1 (it may leave the rect)
//   pointer comes up                  the slider lets go
//
// Code may set `value` too. Whenever the value differs from the one last shown, the slider lays
// out its pictures (`foreground` grows from the left edge to the value, `thumb` is centred on it)
// and, if a pointer moved it, calls every `onChange` handler. Nothing happens while it is disabled,
// `isEnabled` is false or its object is inactive.
class UISlider : public Behaviour {
public:
    static void reflect(Reflect<UISlider>& r);

    Rect rect;                         // reference units, top-left origin: the track and its touch area
    float value = 0;                   // 0 to 1
    Ref<UIWidget> foreground;          // the filled part of the track; null for none
    Ref<UIWidget> thumb;               // the knob; null for none
    std::vector<HandlerLink> onChange;  // handlers called when a pointer changes the value
    bool isEnabled = true;             // false: shown, but takes no pointer

    // The value under a point of the reference layout, 0 to 1.
    float valueAt(vec2 reference) const;
    // Whether a pointer is dragging it now.
    bool dragging() const { return pointer_ != kNone; }

    void start() override;
    void update() override;

private:
    static constexpr int kNone = -1000;  // no pointer
    static constexpr int kMouse = -999;  // the left mouse button
    void layout();
    void changed();

    int pointer_ = kNone;  // a touch id, kMouse or kNone
    float shown_ = -1;     // the value the pictures show
};

}  // namespace hunt
