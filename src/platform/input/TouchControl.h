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
