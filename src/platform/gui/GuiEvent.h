#pragma once
#include "platform/core/Types.h"

namespace hunt {

// What one immediate-mode GUI pass is for.
struct GuiEvent {
    enum class Type {
        Layout,       // the first pass of a frame: nothing is drawn or pressed
        PointerDown,  // a finger or the left mouse button went down at `position`
        PointerUp,    // it came up at `position`
        Repaint,      // the last pass: what is drawn is the frame's draw list
    };
    Type type = Type::Layout;
    vec2 position{0};  // screen pixels, top-left origin
    int pointer = 0;   // touch id (-1 for the mouse)
    bool used = false; // a button took it; later buttons ignore it
};

}  // namespace hunt
