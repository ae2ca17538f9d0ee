/*
 * Turns pointer edges into button presses and builds the sorted list of things to draw. input()
 * remembers which button each pointer went down on, collects the buttons released properly, and
 * runs their handlers only at the end; the remembered refs carry over between frames and are
 * dropped when the scene unloads. drawList() walks the same scene, sorts small entries by depth
 * and then fills in screen rectangles, faded colours and font sizes. Both sides share the
 * conversion between pixels and reference units.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiAlpha.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"

namespace hunt {

namespace {

constexpr float kCaptionHeightShare = 0.5f;  // a button caption's font size, as a share of the button's height

bool hasTouch(const InputState& s, int id) {
    return std::any_of(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.id == id; });
}

bool visible(const Behaviour& b) { return b.enabled; }

// The registry entries of the three UI classes, to tell components apart by entry rather than by
// dynamic_cast (which costs more than everything else here). Null for a class never created.
struct UiTypeEntries {
    const TypeInfo* widget;
    const TypeInfo* label;
    const TypeInfo* button;
    UiTypeEntries()
        : widget(TypeRegistry::instance().find(std::type_index(typeid(UIWidget)))),
          label(TypeRegistry::instance().find(std::type_index(typeid(UILabel)))),
          button(TypeRegistry::instance().find(std::type_index(typeid(UIButton)))) {}
};

int scaledFont(float referenceSize, float scale) {
    if (referenceSize <= 0) return 0;
    // A positive size never rounds away: 10 at scale 0.04 is 0.4, which rounds to 0 and is raised
    // to 1.
    return std::max(1, static_cast<int>(std::lround(referenceSize * scale)));
}

// Weighs the channels by how bright they look: pure green gives 0.587 and a black caption, pure
// red 0.299 and a white one. The fill's alpha is kept, so the caption fades with its button.
Color captionColorOn(const Color& fill) {
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luminance > 0.55f ? Color{0, 0, 0, fill.a} : Color{1, 1, 1, fill.a};
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

void UiSystem::setScreenSize(int width, int height) {
    // Negative sizes become 0, which screenSize() reads as not set.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

vec2 UiSystem::screenSize() const {
    // Both sides must be set; with only one above 0 the config supplies both, so the two sources
    // never mix.
    if (width_ > 0 && height_ > 0) return vec2(width_, height_);
    return vec2(engine_.config().screenWidth, engine_.config().screenHeight);
}

// On a 1920 by 1080 screen the pixel (960, 540) becomes (640, 400).
vec2 UiSystem::toReference(vec2 p) const {
    const vec2 s = screenSize();
    return vec2(p.x * kReferenceWidth / s.x, p.y * kReferenceHeight / s.y);
}

Rect UiSystem::toScreen(const Rect& r) const {
    const vec2 s = screenSize();
    // Each axis has its own scale, so a square is stretched on a screen that is not 1280:800 in
    // shape.
    const float kx = s.x / kReferenceWidth, ky = s.y / kReferenceHeight;
    return Rect{r.x * kx, r.y * ky, r.width * kx, r.height * ky};
}

UIButton* UiSystem::buttonAt(vec2 screenPixels) const {
    const vec2 p = toReference(screenPixels);
    const TypeInfo* buttonType = UiTypeEntries().button;
    // Without this return, a component whose type() is null would match the null entry and be cast
    // to a button.
    if (!buttonType) return nullptr;
    UIButton* best = nullptr;
    for (GameObject* o : engine_.scene().objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (c->type() != buttonType) continue;
            auto* b = static_cast<UIButton*>(c.get());
            if (!b->acceptsPress() || !b->rect.contains(p)) continue;
            // Later in creation order wins a tie of depth.
            if (!best || b->depth >= best->depth) best = b;
        }
    }
    return best;
}

bool UiSystem::pressOnRelease(const Ref<UIButton>& down, vec2 screenPixels) const {
    const UIButton* b = down.get();
    // Tests the remembered button's own rect instead of asking buttonAt() again, so another button
    // that has moved on top meanwhile does not cancel the press.
    return b && b->acceptsPress() && b->rect.contains(toReference(screenPixels));
}

void UiSystem::input() {
    const InputSystem* in = engine_.system<InputSystem>();
    if (!in) return;
    const InputState& now = in->current();
    const InputState& before = in->previous();

    // A button that stopped taking presses while held (switched off, disabled, removed) lets go of
    // its pointers for good, even if it comes back before they are released.
    for (auto it = touchDown_.begin(); it != touchDown_.end();)
        it = it->second && it->second->acceptsPress() ? std::next(it) : touchDown_.erase(it);
    // The mouse follows the same rule as the touches: an emptied ref makes the later release press
    // nothing.
    if (mouseDown_ && !mouseDown_->acceptsPress()) mouseDown_ = Ref<UIButton>();

    // Gather first, press afterwards: a handler may change the scene or the buttons.
    std::vector<Ref<UIButton>> pressed;

    for (const Touch& t : now.touches) {
        if (t.phase == Touch::Phase::Began) {
            // A touch that begins off every button also clears its id, so an old entry under a
            // reused id cannot be pressed.
            if (UIButton* b = buttonAt(t.position))
                touchDown_[t.id] = Ref<UIButton>(b);
            else
                touchDown_.erase(t.id);
        } else if (t.phase == Touch::Phase::Ended) {
            auto it = touchDown_.find(t.id);
            if (it == touchDown_.end()) continue;
            // The ref is copied into the list before the erase, which invalidates the iterator.
            if (pressOnRelease(it->second, t.position)) pressed.push_back(it->second);
            touchDown_.erase(it);
        }
    }
    // A touch that vanished without an Ended phase presses nothing.
    for (auto it = touchDown_.begin(); it != touchDown_.end();)
        it = hasTouch(now, it->first) ? std::next(it) : touchDown_.erase(it);

    if (!hasTouch(now, -1)) {
        // Edges come from comparing two frames: a button held in both, or in neither, leaves the
        // remembered one untouched.
        const bool held = now.mouseButtons.count(0) > 0;
        const bool wasHeld = before.mouseButtons.count(0) > 0;
        if (held && !wasHeld) {
            mouseDown_ = Ref<UIButton>(buttonAt(now.mousePosition));
        } else if (!held && wasHeld) {
            if (pressOnRelease(mouseDown_, now.mousePosition)) pressed.push_back(mouseDown_);
            mouseDown_ = Ref<UIButton>();
        }
    }

    // Each ref is resolved again just before its press, because an earlier handler may have
    // destroyed that button.
    for (const Ref<UIButton>& b : pressed)
        if (UIButton* button = b.get()) button->press();
}

void UiSystem::sceneUnloading() {
    touchDown_.clear();
    mouseDown_ = Ref<UIButton>();
}

// Builds a new list on each call; the overload below avoids that when the caller keeps one.
std::vector<UiDrawItem> UiSystem::drawList(Engine& engine) const {
    std::vector<UiDrawItem> out;
    drawList(engine, out);
    return out;
}

void UiSystem::drawList(Engine& engine, std::vector<UiDrawItem>& out) const {
    out.clear();
    // Find and order first (small entries sort fast), then build the items in place.
    struct Entry {
        int depth;
        UiDrawItem::Kind kind;
        const Behaviour* component;
        const GameObject* object;
    };
    std::vector<Entry> shown;
    const UiTypeEntries types;
    for (const GameObject* o : engine.scene().objects()) {
        if (o->removed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const TypeInfo* t = c->type();
            // An entry in `types` may itself be null, so a component without a type must not reach
            // the comparisons.
            if (!t) continue;
            if (t == types.widget) {
                auto* w = static_cast<const UIWidget*>(c.get());
                if (visible(*w)) shown.push_back({w->depth, UiDrawItem::Kind::Widget, w, o});
            } else if (t == types.label) {
                auto* l = static_cast<const UILabel*>(c.get());
                if (visible(*l)) shown.push_back({l->depth, UiDrawItem::Kind::Label, l, o});
            } else if (t == types.button) {
                auto* b = static_cast<const UIButton*>(c.get());
                if (visible(*b)) shown.push_back({b->depth, UiDrawItem::Kind::Button, b, o});
            }
        }
    }
    // Stable: equal depths keep creation order.
    std::stable_sort(shown.begin(), shown.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });

    // Text scales with the height alone: on a screen 1200 pixels high the factor is 1.5, and size
    // 20 becomes 30 whatever the width.
    const float fontScale = screenSize().y / kReferenceHeight;
    // One item follows per entry, so the list allocates at most once, and not at all when the
    // caller's list is already large enough.
    out.reserve(shown.size());
    for (const Entry& e : shown) {
        UiDrawItem& item = out.emplace_back();
        item.kind = e.kind;
        item.depth = e.depth;
        item.object = ObjectRef(e.object);
        switch (e.kind) {
            case UiDrawItem::Kind::Widget: {
                const auto& w = static_cast<const UIWidget&>(*e.component);
                item.rect = toScreen(w.rect);
                item.color = w.color;
                // Uses this widget's own alpha and the parents' product, not UiAlpha::of(), which
                // would also multiply in other widgets on the same object. A color.a of 0.8 with
                // alpha 0.5 under a parent at 0.5 gives 0.2.
                item.color.a *= std::clamp(w.alpha, 0.0f, 1.0f) * UiAlpha::inherited(*e.object, types.widget);
                item.texture = w.texture;
                break;
            }
            case UiDrawItem::Kind::Label: {
                const auto& l = static_cast<const UILabel&>(*e.component);
                item.rect = toScreen(l.rect);
                item.color = l.color;
                // A label has no alpha field of its own here, so widgets on its own object count
                // as well as those above it.
                item.color.a *= UiAlpha::of(*e.object, types.widget);
                item.textColor = item.color;
                item.text = l.text;
                item.fontSize = scaledFont(static_cast<float>(l.fontSize), fontScale);
                item.align = l.align;
                break;
            }
            case UiDrawItem::Kind::Button: {
                const auto& b = static_cast<const UIButton&>(*e.component);
                item.rect = toScreen(b.rect);
                item.color = b.color;
                item.color.a *= UiAlpha::of(*e.object, types.widget);
                // Taken after the fade, so that the caption gets the faded alpha too.
                item.textColor = captionColorOn(item.color);
                item.text = b.caption;
                // A button 60 units high gets a caption of 30, or 45 pixels on a screen 1200 high.
                item.fontSize = b.caption.empty() ? 0 : scaledFont(b.rect.height * kCaptionHeightShare, fontScale);
                item.align = "center";
                // A button with isEnabled false is still listed; only `enabled`, checked while
                // gathering, leaves it out.
                item.enabled = b.isEnabled;
                break;
            }
        }
    }
}

}  // namespace hunt
