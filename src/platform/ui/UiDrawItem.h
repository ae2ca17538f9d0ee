#pragma once
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

// One thing the retained UI draws this frame, already in screen pixels, for the renderer and tests.
struct UiDrawItem {
    enum class Kind { Widget, Label, Button };
    Kind kind = Kind::Widget;
    Rect rect;               // screen pixels, top-left origin
    Color color;             // widget or button fill, label text; the widget's alpha already multiplied in
    Color textColor;         // the caption colour of a button (black or white, whichever shows on its fill)
    std::string text;        // label text or button caption; "" for a widget
    int fontSize = 0;        // screen pixels (reference size scaled by screen height / 800); 0 without text
    std::string align;       // "left", "center" or "right" (button captions are centred)
    std::string texture;     // widget only: a file under content/, "" for a flat colour
    int depth = 0;           // the component's depth
    bool enabled = true;     // false for a button that takes no press (drawn dimmed)
    ObjectRef object;        // the object carrying the component
};

}  // namespace hunt
