/*
 * Works out how far widgets fade an object by multiplying clamped alphas from the object up
 * through its parents. The overloads without a type look up the registry entry once and pass it
 * down the whole climb.
 */
#include "platform/ui/UiAlpha.h"

#include <algorithm>
#include <typeindex>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIWidget.h"

namespace hunt {

namespace {

const TypeInfo* widgetEntry() { return TypeRegistry::instance().find(std::type_index(typeid(UIWidget))); }

float own(const GameObject& o, const TypeInfo* widgetType) {
    // Starts at 1, so an object without a widget fades nothing; two widgets of alpha 0.5 together
    // give 0.25.
    float a = 1;
    for (const auto& c : o.components())
        if (c->type() == widgetType) a *= std::clamp(static_cast<const UIWidget&>(*c).alpha, 0.0f, 1.0f);
    return a;
}

}  // namespace

float UiAlpha::of(const GameObject& object) { return of(object, widgetEntry()); }

float UiAlpha::inherited(const GameObject& object) { return inherited(object, widgetEntry()); }

float UiAlpha::of(const GameObject& object, const TypeInfo* widgetType) {
    if (!widgetType) return 1;
    return own(object, widgetType) * inherited(object, widgetType);
}

float UiAlpha::inherited(const GameObject& object, const TypeInfo* widgetType) {
    if (!widgetType) return 1;
    float a = 1;
    // The climb ends early at 0, since no further factor can change the product.
    for (const GameObject* p = object.transform().parent(); p && a > 0; p = p->transform().parent()) a *= own(*p, widgetType);
    return a;
}

}  // namespace hunt
