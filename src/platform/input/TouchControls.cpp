/*
 * Shares fingers out among the touch controls below one object and answers button and axis queries
 * from them. refresh is the core: it rebuilds the control list, lets new fingers take controls and
 * passes each control its finger's points. update, the queries and onGUI all call refresh, which
 * returns early while the touches it last worked from are unchanged, so a query does not depend on
 * update having run first. Without an input system from awake, the controls stay idle and no
 * picture is drawn.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControl.h"
#include "platform/input/TouchPainter.h"

namespace hunt {

namespace {
constexpr float kReferenceWidth = 1280, kReferenceHeight = 800;
constexpr int kMouseTouch = -1;  // the touch id the window gives the mouse

// Walks depth first, listing a child's own controls before those below it, and skips a removed
// child with its whole subtree. The resulting order is also the stacking order.
void collect(const GameObject* o, std::vector<TouchControl*>& out) {
    for (const GameObject* child : o->transform().children()) {
        if (child->removed()) continue;
        for (const auto& c : child->components())
            if (auto* t = dynamic_cast<TouchControl*>(c.get())) out.push_back(t);
        collect(child, out);
    }
}
}  // namespace

// How much wider a reference unit across is than one down, on the engine's screen.
static float acrossOf(const Engine& engine) {
    const float w = static_cast<float>(engine.config().screenWidth), h = static_cast<float>(engine.config().screenHeight);
    // A screen of 1600 by 800 gives 1.25 / 1 = 1.25; a size that is not positive counts as the
    // layout's own shape.
    return w > 0 && h > 0 ? (w / kReferenceWidth) / (h / kReferenceHeight) : 1.0f;
}

void TouchControls::reflect(Reflect<TouchControls>& r) {
    r.field("enabled", static_cast<bool TouchControls::*>(&TouchControls::enabled))
        .field("guiDepth", &TouchControls::guiDepth)
        .field("mouseAsFinger", &TouchControls::mouseAsFinger)
        .field("controlScale", &TouchControls::controlScale)
        .field("opacity", &TouchControls::opacity)
        .field("mirrored", &TouchControls::mirrored);
}

TouchControl::Layout TouchControls::layout() const {
    return TouchControl::Layout{acrossOf(gameObject()->scene().engine()), controlScale, mirrored};
}

void TouchControls::awake() {
    input_ = InputSystem::of(gameObject()->scene().engine());
    if (input_) input_->addProvider(this);
}

void TouchControls::onDestroy() {
    if (input_) input_->removeProvider(this);
    input_ = nullptr;
}

void TouchControls::controls(std::vector<TouchControl*>& out) const {
    out.clear();
    collect(gameObject(), out);
}

bool TouchControls::on() const { return enabled && gameObject()->activeInHierarchy() && !gameObject()->removed(); }

void TouchControls::update() { refresh(); }

void TouchControls::refresh() const {
    Engine& engine = gameObject()->scene().engine();
    const bool live = on() && input_;
    auto same = [](const std::vector<Touch>& a, const std::vector<Touch>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].id != b[i].id || a[i].position != b[i].position || a[i].phase != b[i].phase) return false;
        return true;
    };
    // The previous frame's touches are compared too: when a moving finger stops, the current list
    // may stay the same while the previous one catches up, and a look pad must then be tracked
    // again to fall back to zero.
    if (refreshed_ && live == seenOn_ &&
        (!input_ || (same(input_->current().touches, seenNow_) && same(input_->previous().touches, seenBefore_))))
        return;
    refreshed_ = true;
    seenOn_ = live;
    if (input_) {
        seenNow_ = input_->current().touches;
        seenBefore_ = input_->previous().touches;
    }
    controls(controls_);
    const float sx = kReferenceWidth / static_cast<float>(engine.config().screenWidth);
    const float sy = kReferenceHeight / static_cast<float>(engine.config().screenHeight);
    auto toReference = [&](vec2 p) { return vec2(p.x * sx, p.y * sy); };
    const TouchControl::Layout shape = layout();
    // Stands in for both lists while the root is off, so the last loop finds no touch and releases
    // each control.
    const std::vector<Touch> none;
    const std::vector<Touch>& now = live ? input_->current().touches : none;
    const std::vector<Touch>& before = live ? input_->previous().touches : none;
    auto find = [](const std::vector<Touch>& list, int id) -> const Touch* {
        for (const Touch& t : list)
            if (t.id == id) return &t;
        return nullptr;
    };
    // Recorded before fingers are taken or let go below, so it still tells what the last refresh
    // left.
    for (TouchControl* c : controls_) c->heldBefore = c->finger != TouchControl::kFree;
    // New fingers take the control they land on (the last listed lies on top).
    for (const Touch& t : now) {
        if (t.phase != Touch::Phase::Began || (t.id == kMouseTouch && !mouseAsFinger)) continue;
        const vec2 p = toReference(t.position);
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
            TouchControl* c = *it;
            // A control already held is passed over, so a second finger may take one lying beneath
            // it. own maps the point back, which lets the test use the rect as laid out.
            if (c->finger == TouchControl::kFree && c->enabled && c->gameObject()->activeInHierarchy() &&
                c->rect.contains(c->own(p, shape))) {
                c->finger = t.id;
                break;
            }
        }
    }
    for (TouchControl* c : controls_) {
        const Touch* t = c->finger == TouchControl::kFree ? nullptr : find(now, c->finger);
        // A touch gone from the list counts as lifted. heldBefore stays true for this refresh,
        // which gives the release edge.
        if (!t || t->phase == Touch::Phase::Ended) {
            c->finger = TouchControl::kFree;
            c->track(nullptr, nullptr);
            continue;
        }
        const vec2 p = c->own(toReference(t->position), shape);
        const Touch* b = find(before, c->finger);
        // A finger with no earlier point is given its current one, so its first motion is zero.
        const vec2 q = b ? c->own(toReference(b->position), shape) : p;
        c->track(&p, &q);
    }
}

bool TouchControls::inUse() const {
    refresh();
    for (const TouchControl* c : controls_)
        if (c->finger != TouchControl::kFree || c->heldBefore) return true;
    return false;
}

std::optional<bool> TouchControls::button(std::string_view name, bool previousFrame) const {
    refresh();
    const TouchControl* carrier = nullptr;
    for (const TouchControl* c : controls_)
        if (c->carriesButton(name)) carrier = c;
    // A name that no control here carries gets no answer. The order of the checks matters: an off
    // root must say false for its own names before inUse can leave them to the devices.
    if (!carrier) return std::nullopt;
    if (!on()) return false;
    if (!inUse()) return std::nullopt;
    for (const TouchControl* c : controls_)
        if (c->carriesButton(name) && (previousFrame ? c->heldBefore : c->held(name))) return true;
    return false;
}

std::optional<float> TouchControls::axis(std::string_view name) const {
    refresh();
    const TouchControl* carrier = nullptr;
    for (const TouchControl* c : controls_)
        if (c->carriesAxis(name)) carrier = c;
    if (!carrier) return std::nullopt;
    if (!on()) return 0.0f;
    if (!inUse()) return std::nullopt;
    // The first listed carrier with a finger wins; if only other controls are in use, the axis is
    // 0.
    for (const TouchControl* c : controls_)
        if (c->carriesAxis(name) && c->finger != TouchControl::kFree) return c->axis(name);
    return 0.0f;
}

void TouchControls::onGUI() {
    TouchPainter* painter = input_ ? input_->touchPainter() : nullptr;
    if (painter) painter->begin(guiDepth, vec2(kReferenceWidth, kReferenceHeight));
    refresh();
    if (!painter) return;
    const TouchControl::Layout shape = layout();
    const float alpha = std::clamp(opacity, 0.0f, 1.0f);
    // Drawn in list order, so later pictures cover earlier ones, in keeping with the reversed
    // search in refresh.
    for (const TouchControl* c : controls_)
        if (!c->texture.empty() && c->enabled && c->gameObject()->activeInHierarchy())
            painter->picture(c->placed(shape), c->texture, alpha);
}

}  // namespace hunt
