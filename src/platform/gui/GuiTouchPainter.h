#pragma once
#include "platform/input/TouchPainter.h"

namespace hunt {

// Draws the on-screen touch controls' pictures with the immediate-mode GUI, in the pass running now.
class GuiTouchPainter : public TouchPainter {
public:
    void begin(int guiDepth, vec2 referenceSize) override;
    void picture(const Rect& rect, const std::string& texture, float alpha) override;
};

}  // namespace hunt
