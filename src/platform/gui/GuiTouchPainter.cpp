/*
 * Places touch-control pictures through Gui, with begin() setting the depth and scale that later
 * picture() calls use.
 */
#include "platform/gui/GuiTouchPainter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gui/Gui.h"

namespace hunt {

void GuiTouchPainter::begin(int guiDepth, vec2 referenceSize) {
    Gui::setDepth(guiDepth);
    // A 960 by 720 reference on a 1920 by 1080 screen scales by 2 and 1.5.
    Gui::setMatrix(glm::scale(glm::mat4(1.0f), vec3(static_cast<float>(Gui::screenWidth()) / referenceSize.x,
                                                     static_cast<float>(Gui::screenHeight()) / referenceSize.y, 1.0f)));
}

void GuiTouchPainter::picture(const Rect& rect, const std::string& texture, float alpha) { Gui::drawTexture(rect, texture, alpha); }

}  // namespace hunt
