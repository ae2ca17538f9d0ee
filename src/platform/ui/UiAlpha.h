#pragma once

namespace hunt {

class GameObject;
struct TypeInfo;

// Widget alpha as it reaches the rest of the retained UI: a UIWidget's alpha fades everything
// drawn on its object and below it (child widgets, labels, buttons), multiplied down the
// hierarchy, so switching a button's picture to alpha 0 hides the whole button. A button whose
// alpha comes to 0 takes no press.
class UiAlpha {
public:
    // The product of the alphas (each clamped to 0..1) of every UIWidget on the object and its parents.
    static float of(const GameObject& object);
    // The same over its parents only (what a widget's own alpha is multiplied by).
    static float inherited(const GameObject& object);
    // Both, with the UIWidget registry entry already at hand (null: nothing is faded).
    static float of(const GameObject& object, const TypeInfo* widgetType);
    static float inherited(const GameObject& object, const TypeInfo* widgetType);
};

}  // namespace hunt
