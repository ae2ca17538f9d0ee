/*
 * Names a button's fields for reflection; the casts are there because a pointer to an inherited
 * member has the base class's type, not TouchButton's.
 */
#include "platform/input/TouchButton.h"

#include "platform/core/Reflect.h"

namespace hunt {

void TouchButton::reflect(Reflect<TouchButton>& r) {
    r.field("rect", static_cast<Rect TouchButton::*>(&TouchButton::rect))
        .field("keepShape", static_cast<bool TouchButton::*>(&TouchButton::keepShape))
        .field("texture", static_cast<std::string TouchButton::*>(&TouchButton::texture)).names(FieldFile::Texture)
        .field("button", &TouchButton::button);
}

}  // namespace hunt
