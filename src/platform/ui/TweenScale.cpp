/*
 * Scales an object and the UI rects of its subtree about a fixed pivot. Starting records each rect
 * and label font size once, and each later apply computes from those records, so repeated scaling
 * does not build up rounding and a scale of 0 can be undone.
 */
#include "platform/ui/TweenScale.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UiSystem.h"

namespace hunt {

namespace {

Rect* rectOf(Component* c, int* fontSize = nullptr) {
    if (auto* w = dynamic_cast<UIWidget*>(c)) return &w->rect;
    if (auto* l = dynamic_cast<UILabel*>(c)) {
        if (fontSize) *fontSize = l->fontSize;
        return &l->rect;
    }
    if (auto* b = dynamic_cast<UIButton*>(c)) return &b->rect;
    if (auto* s = dynamic_cast<UISlider*>(c)) return &s->rect;
    return nullptr;
}

}  // namespace

void TweenScale::reflect(Reflect<TweenScale>& r) { reflectTween(r); }

void TweenScale::gather(GameObject& o) {
    for (const auto& c : o.components()) {
        int font = 0;
        if (const Rect* r = rectOf(c.get(), &font)) laid_.push_back({o.ref(), c.get(), *r, font});
    }
    for (GameObject* child : o.transform().children()) gather(*child);
}

void TweenScale::start() {
    gather(*gameObject());
    gathered_ = true;
    pivot_ = vec2(UiSystem::kReferenceWidth / 2, UiSystem::kReferenceHeight / 2);
    // The object's own components are gathered before its children, so if it has a UI rect, that
    // rect is the first entry.
    if (!laid_.empty() && laid_.front().object == gameObject()->ref()) {
        const Rect& own = laid_.front().rect;
        pivot_ = vec2(own.x + own.width / 2, own.y + own.height / 2);
    }
    // Comes last because it calls apply, which needs the records and the pivot.
    Tween::start();
}

void TweenScale::apply(vec3 value) {
    transform().setLocalScale(value);
    if (!gathered_) return;
    const float sx = std::max(value.x, 0.0f), sy = std::max(value.y, 0.0f);
    // With the pivot at x 100 and a scale of 0.5, a rect at x 60 of width 80 moves to x 80 with
    // width 40, still centred on 100.
    for (const Laid& l : laid_) {
        if (!l.object.alive()) continue;
        Rect* r = rectOf(l.component);
        *r = Rect{pivot_.x + (l.rect.x - pivot_.x) * sx, pivot_.y + (l.rect.y - pivot_.y) * sy, l.rect.width * sx,
                  l.rect.height * sy};
        if (l.fontSize > 0)
            static_cast<UILabel*>(l.component)->fontSize = std::max(1, static_cast<int>(std::lround(l.fontSize * sy)));
    }
}

}  // namespace hunt
