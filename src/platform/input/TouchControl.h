#pragma once
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;
struct Touch;

// One on-screen control under a TouchControls root: a rectangle of the 1280 by 800 reference
// layout that a finger takes by going down inside it and keeps until it lifts, wherever it moves.
class TouchControl : public Behaviour {
public:
    Rect rect;            // reference units, top-left origin
    std::string texture;  // picture under content/ drawn over rect; "" for none
    // A round control (a stick, a button): on a screen of another shape than the layout's it keeps
    // its shape (both sides scaled as the height is) and its distance to the nearer side edge, so
    // it stays round and under the thumb; otherwise its rect stretches with the layout.
    bool keepShape = false;

    // How the TouchControls root lays its controls out on the screen in use.
    struct Layout {
        // How much wider one reference unit across is on the screen than one unit down (1 on a
        // screen of the layout's shape).
        float across = 1;
        // Round controls grow or shrink by this, about the bottom corner of their side of the
        // screen, so that a cluster keeps its gaps and its distance to the edges grows with it.
        float scale = 1;
        // Every control's rect mirrored left to right (a left-handed layout).
        bool mirrored = false;
    };

    // Where it lies, in reference units, under `layout`.
    Rect placed(const Layout& layout) const;
    // A point in reference units as the control sees it: within `rect` exactly when it lies within
    // placed(layout), and `rect`'s centre where placed's centre is; left stays left, so a stick or
    // a look pad reads the same way on either side of the screen.
    vec2 own(vec2 point, const Layout& layout) const;

    // The names this control answers for.
    virtual bool carriesButton(std::string_view) const { return false; }
    virtual bool carriesAxis(std::string_view) const { return false; }
    // Its state this frame with the finger that holds it (null: no finger); reference units.
    // `previous` is the same finger's point in the frame before (equal to now when it just came).
    virtual void track(const vec2* now, const vec2* previous) = 0;
    // What it reports for a name it carries: held, and axis value -1 to 1.
    virtual bool held(std::string_view) const { return false; }
    virtual float axis(std::string_view) const { return 0; }

    // The finger holding it (a touch id; kFree when none), kept by the TouchControls root.
    static constexpr int kFree = -1000;
    int finger = kFree;
    bool heldBefore = false;  // a finger held it in the frame before (for released edges)
};

}  // namespace hunt
