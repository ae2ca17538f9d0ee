#pragma once
// Layering: gui lies above input (it reads pointer events and lends touch controls a painter); input never includes gui.
#include <glm/mat4x4.hpp>
#include <string>

#include "platform/core/Types.h"
#include "platform/gui/GuiEvent.h"
#include "platform/gui/GuiStyle.h"

namespace hunt {

// The immediate-mode GUI, for a component's onGUI. Each pass starts every component with the
// identity matrix and depth 0. Rectangles are in GUI units that the matrix maps to screen pixels
// (a pure scale plus translation; rotation is not supported).
//
//   drawTexture  stretches a picture over the rectangle (Repaint pass: added to the draw list)
//   button       drawn with its style's picture; true in the pass of the pointer-up event when
//                that pointer went down inside it and comes up inside it, and the event has not
//                been taken by a button lying over it (smaller depth; within one component the
//                first button drawn that holds the point takes it); a press plays the style's
//                sound as an effect (silent while AudioSettings says effects are off)
//
// Components are called in order of their depth of the previous pass: larger depth first, so a
// smaller depth draws over it; pointer events go the other way round (top first).
class Gui {
public:
    // The transform from GUI units to screen pixels for what follows in this pass.
    static glm::mat4 matrix();
    static void setMatrix(const glm::mat4& m);
    // This component's depth: larger lies under smaller.
    static int depth();
    static void setDepth(int depth);
    // The screen in pixels.
    static int screenWidth();
    static int screenHeight();
    // The event of the pass running now (Layout outside a pass).
    static const GuiEvent& current();

    // Draws a picture stretched over rect, at an opacity of alpha (0 to 1).
    static void drawTexture(const Rect& rect, const std::string& texture, float alpha = 1);
    // A button with an empty caption drawn with the style; true when pressed (see above).
    static bool button(const Rect& rect, const GuiStyle& style);

    // rect through the current matrix, in screen pixels.
    static Rect toScreen(const Rect& rect);
};

}  // namespace hunt
