#pragma once
#include <string>

#include "platform/core/Types.h"

namespace hunt {

// How the on-screen touch controls get their pictures drawn. Input draws nothing and knows no GUI:
// the GUI service, which lies above input, lends the input system one for the length of its passes
// (see InputSystem::touchPainter).
class TouchPainter {
public:
    virtual ~TouchPainter() = default;
    // What follows lies at this GUI depth, in the units of a layout of referenceSize stretched over
    // the whole screen.
    virtual void begin(int guiDepth, vec2 referenceSize) = 0;
    // A picture under content/ stretched over rect (layout units), at an opacity of alpha (0 to 1).
    virtual void picture(const Rect& rect, const std::string& texture, float alpha) = 0;
};

}  // namespace hunt
