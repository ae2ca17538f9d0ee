/*
 * Turns pointer input into a slider value and keeps two optional pictures in step with it. Each
 * update() captures or follows a single pointer, calls the handlers if that pointer moved the
 * value, and last redoes the layout when the value differs from the one last shown. Pointer
 * positions arrive in screen pixels and are converted to reference units before they are compared
 * with the rect.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UiSystem.h"

namespace hunt {

namespace {

vec2 toReference(Engine& engine, vec2 pixels) {
    if (const UiSystem* ui = engine.system<UiSystem>()) return ui->toReference(pixels);
    // Without a UiSystem the configured screen size gives the scale: on a 2560 wide screen x 640
    // becomes 320.
    const EngineConfig& c = engine.config();
    return vec2(pixels.x * UiSystem::kReferenceWidth / static_cast<float>(c.screenWidth),
                pixels.y * UiSystem::kReferenceHeight / static_cast<float>(c.screenHeight));
}

const Touch* touchWithId(const InputState& s, int id) {
    for (const Touch& t : s.touches)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

void UISlider::reflect(Reflect<UISlider>& r) {
    r.field("rect", &UISlider::rect)
        .field("value", &UISlider::value)
        .field("foreground", &UISlider::foreground)
        .field("thumb", &UISlider::thumb)
        .field("onChange", &UISlider::onChange)
        .field("isEnabled", &UISlider::isEnabled);
}

float UISlider::valueAt(vec2 reference) const {
    // A track without width would mean dividing by zero, so the value stays as it is.
    if (rect.width <= 0) return value;
    // With rect.x 100 and width 200, x 150 gives 0.25 and x 400 is clamped to 1.
    return std::clamp((reference.x - rect.x) / rect.width, 0.0f, 1.0f);
}

void UISlider::start() { layout(); }

void UISlider::update() {
    Engine& engine = gameObject()->scene().engine();
    const InputSystem* in = engine.system<InputSystem>();
    if (!in || !isEnabled) {
        // The pointer is dropped for good: after re-enabling, a finger still held down must be
        // lifted and begin again.
        pointer_ = kNone;
    } else {
        const InputState& now = in->current();
        const InputState& before = in->previous();
        const float was = value;
        if (pointer_ == kNone) {
            for (const Touch& t : now.touches) {
                // Only a touch that begins inside the rect is taken; one that slides in from
                // outside is ignored.
                if (t.phase != Touch::Phase::Began || !rect.contains(toReference(engine, t.position))) continue;
                pointer_ = t.id;
                break;
            }
            // The window reports the mouse as touch -1 as well: one pointer must not take it twice.
            if (pointer_ == kNone && !touchWithId(now, -1) && now.mouseButtons.count(0) && !before.mouseButtons.count(0) &&
                rect.contains(toReference(engine, now.mousePosition)))
                pointer_ = kMouse;
        }
        // Not an else of the capture above, so the value jumps under the pointer in the very frame
        // it goes down.
        if (pointer_ == kMouse) {
            value = valueAt(toReference(engine, now.mousePosition));
            if (!now.mouseButtons.count(0)) pointer_ = kNone;
        } else if (pointer_ != kNone) {
            // A touch that vanished without an Ended phase leaves the value where it was and frees
            // the slider.
            const Touch* t = touchWithId(now, pointer_);
            if (t) value = valueAt(toReference(engine, t->position));
            if (!t || t->phase == Touch::Phase::Ended) pointer_ = kNone;
        }
        if (value != was) changed();
    }
    // Code or a handler may have left the value out of range; clamped first, 1.5 over a shown 1 is
    // no change.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value != shown_) layout();
}

void UISlider::layout() {
    shown_ = value = std::clamp(value, 0.0f, 1.0f);
    // With rect.x 100, width 200, value 0.25 and a thumb 20 wide, the foreground is 50 wide and
    // the thumb starts at 140.
    if (UIWidget* f = foreground.get()) f->rect = Rect{rect.x, f->rect.y, rect.width * value, f->rect.height};
    if (UIWidget* t = thumb.get()) t->rect.x = rect.x + rect.width * value - t->rect.width / 2;
}

void UISlider::changed() {
    const std::vector<HandlerLink> links = onChange;  // a handler may rebind the slider
    for (const HandlerLink& link : links) {
        GameObject* target = link.object.get();
        Component* component = target ? target->getComponent(link.type) : nullptr;
        const HandlerDesc* handler = component && component->type() ? component->type()->handler(link.handler) : nullptr;
        // A link that leads nowhere is logged and skipped, so the remaining handlers still run.
        if (!handler) {
            Log::write("UISlider '" + gameObject()->name() + "': handler @" + link.type + "." + link.handler +
                       " is not there");
            continue;
        }
        handler->call(*component);
    }
}

}  // namespace hunt
