#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"
#include "platform/core/Value.h"

namespace hunt {

template <class T>
class Reflect;

// A pressable rectangle of the 1280 by 800 reference layout with a caption. The UiSystem presses it
// when a pointer goes down and comes up inside it; a press calls every bound handler in order.
class UIButton : public Behaviour {
public:
    static void reflect(Reflect<UIButton>& r);

    Rect rect;                          // reference units, top-left origin
    Color color;                        // fill
    std::string caption;                // UTF-8, drawn centred; "" for none
    int depth = 0;                      // larger draws on top and takes a press first
    std::vector<HandlerLink> onClick;   // handlers called by a press, in order
    bool isEnabled = true;              // false: drawn, but takes no press
    std::string clickSound;             // a sound effect played by each press (a file under content/sounds/; "" none)

    // Whether a press reaches it now: enabled (both flags) and its object active in the hierarchy.
    bool acceptsPress() const;
    // Plays clickSound (an effect: silent while AudioSettings says effects are off), then calls
    // every bound handler once, in order (a link whose object is gone or lacks the type or
    // handler is skipped with a log line naming the button and the link).
    void press();
};

}  // namespace hunt
