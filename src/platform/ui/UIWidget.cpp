/*
 * Lists the widget's fields by name for reflection and marks `texture` as the one that names a
 * texture file.
 */
#include "platform/ui/UIWidget.h"

#include "platform/core/Reflect.h"

namespace hunt {

void UIWidget::reflect(Reflect<UIWidget>& r) {
    r.field("rect", &UIWidget::rect)
        .field("color", &UIWidget::color)
        .field("alpha", &UIWidget::alpha)
        .field("depth", &UIWidget::depth)
        .field("texture", &UIWidget::texture).names(FieldFile::Texture);
}

}  // namespace hunt
