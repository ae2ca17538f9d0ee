#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace hunt {

InputSystem* InputSystem::of(Engine& engine) { return engine.system<InputSystem>(); }

void InputSystem::input() {
    lookWanted_ = false;  // asked again by whoever still looks in this frame
    previous_ = std::move(current_);
    current_ = next_;
    for (InputGate* g : gates_) g->filter(current_);
    if (cursorFreed()) current_.mouseDelta = vec2(0);  // a free cursor points, it does not look
    for (const Touch& t : current_.touches) fingerSeen_ = fingerSeen_ || t.id != kMouseTouchId;
    // Motion and ended touches belong to one frame only.
    next_.mouseDelta = vec2(0);
    next_.touches.erase(std::remove_if(next_.touches.begin(), next_.touches.end(),
                                       [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                        next_.touches.end());
    for (Touch& t : next_.touches) t.phase = Touch::Phase::Stationary;
}

void InputSystem::removeGate(InputGate* g) { gates_.erase(std::remove(gates_.begin(), gates_.end(), g), gates_.end()); }

void InputSystem::removeProvider(ControlProvider* p) {
    providers_.erase(std::remove(providers_.begin(), providers_.end(), p), providers_.end());
}

bool InputSystem::deviceButton(const InputState& s, std::string_view name) const {
    if (auto it = s.buttonOverrides.find(name); it != s.buttonOverrides.end()) return it->second;
    auto key = [&](std::string_view k) { return s.keys.count(k) > 0; };
    const bool mouse = !key(kFreeCursorKey);  // a free cursor clicks buttons, it does not shoot
    if (name == "Fire1") return (mouse && s.mouseButtons.count(0)) || key("LeftCtrl");
    if (name == "Fire3") return (mouse && s.mouseButtons.count(1)) || key("LeftShift");
    if (name == "Jump") return key("Space");
    return false;
}

float InputSystem::deviceAxis(const InputState& s, std::string_view name) const {
    if (auto it = s.axisOverrides.find(name); it != s.axisOverrides.end()) return std::clamp(it->second, -1.0f, 1.0f);
    auto key = [&](std::string_view k) { return s.keys.count(k) > 0 ? 1.0f : 0.0f; };
    if (name == "Horizontal") return std::clamp(key("D") + key("Right") - key("A") - key("Left"), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(key("W") + key("Up") - key("S") - key("Down"), -1.0f, 1.0f);
    if (name == "Mouse X") return mouseAxis(s.mouseDelta.x);
    if (name == "Mouse Y") return mouseAxis(-s.mouseDelta.y);
    return 0;
}

float InputSystem::mouseAxis(float pixels) {
    // The pointer's speed, not clamped: every pixel of a flick counts. A frame of the reference
    // length reads pixels × kMousePixelScale; a shorter frame reads more, so what the axis times
    // the frame's length adds up to (how far a look turns) is the same at any frame rate.
    Engine* engine = Engine::currentOrNull();
    const float frame = engine ? engine->clock().unscaledDeltaTime : 0.0f;
    const float rate = frame > 0 ? kMouseReferenceFrame / frame : 1.0f;
    return pixels * kMousePixelScale * rate;
}

bool InputSystem::button(std::string_view name, bool previousFrame) const {
    const InputState& s = previousFrame ? previous_ : current_;
    // A script's override speaks for the name whatever carries it.
    if (auto it = s.buttonOverrides.find(name); it != s.buttonOverrides.end()) return it->second;
    for (const ControlProvider* p : providers_)
        if (auto v = p->button(name, previousFrame)) return *v;
    return deviceButton(s, name);
}

float InputSystem::axis(std::string_view name) const {
    if (auto it = current_.axisOverrides.find(name); it != current_.axisOverrides.end())
        return std::clamp(it->second, -1.0f, 1.0f);
    for (const ControlProvider* p : providers_)
        if (auto v = p->axis(name)) return *v;
    return deviceAxis(current_, name);
}

}  // namespace hunt
