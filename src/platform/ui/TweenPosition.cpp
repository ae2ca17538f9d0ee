/*
 * Moves an object's local position and shifts the UI rects of its subtree by the same amount.
 * Rects are changed by differences, not set outright, so shifts made to them elsewhere survive.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace hunt {

namespace {

void shiftRects(GameObject& o, vec2 by) {
    for (const auto& c : o.components()) {
        Component* p = c.get();
        Rect* r = nullptr;
        if (auto* w = dynamic_cast<UIWidget*>(p)) r = &w->rect;
        else if (auto* l = dynamic_cast<UILabel*>(p)) r = &l->rect;
        else if (auto* b = dynamic_cast<UIButton*>(p)) r = &b->rect;
        else if (auto* s = dynamic_cast<UISlider*>(p)) r = &s->rect;
        if (r) {
            r->x += by.x;
            r->y += by.y;
        }
    }
    for (GameObject* child : o.transform().children()) shiftRects(*child, by);
}

}  // namespace

void TweenPosition::reflect(Reflect<TweenPosition>& r) { reflectTween(r); }

void TweenPosition::apply(vec3 value) {
    Transform& t = transform();
    // Taken before the position is overwritten, or it would be zero. Going from x 30 to x 50
    // shifts the rects by 20.
    const vec3 change = value - t.localPosition();
    t.setLocalPosition(value);
    if (change.x != 0 || change.y != 0) shiftRects(*gameObject(), vec2(change.x, change.y));
}

}  // namespace hunt
