#pragma once
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

// One thing an immediate-mode GUI pass drew, in screen pixels, for the renderer and tests.
struct GuiDrawItem {
    enum class Kind { Picture, Button };
    Kind kind = Kind::Picture;
    Rect rect;            // screen pixels, top-left origin, after the GUI matrix
    std::string texture;  // file under content/ stretched over rect; "" draws nothing visible
    int depth = 0;        // the drawing component's GUI depth (larger lies under)
    ObjectRef object;     // the object of the component that drew it
    float alpha = 1;      // the picture's opacity, 0 to 1
};

}  // namespace hunt
