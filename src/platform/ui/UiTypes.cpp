/*
 * Pairs each UI component class with its name in the registry, where UiSystem and UiAlpha later
 * look up the widget, label and button entries by C++ type.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace hunt {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<UIWidget>("UIWidget");
    registry.add<UILabel>("UILabel");
    registry.add<UIButton>("UIButton");
    registry.add<UISlider>("UISlider");
    registry.add<TweenScale>("TweenScale");
    registry.add<TweenPosition>("TweenPosition");
}

}  // namespace hunt
