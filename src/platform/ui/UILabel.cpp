/*
 * Exposes the label's fields by name to reflection; the label itself is plain data with no
 * behaviour here.
 */
#include "platform/ui/UILabel.h"

#include "platform/core/Reflect.h"

namespace hunt {

void UILabel::reflect(Reflect<UILabel>& r) {
    r.field("text", &UILabel::text)
        .field("color", &UILabel::color)
        .field("fontSize", &UILabel::fontSize)
        .field("rect", &UILabel::rect)
        .field("depth", &UILabel::depth)
        .field("align", &UILabel::align);
}

}  // namespace hunt
