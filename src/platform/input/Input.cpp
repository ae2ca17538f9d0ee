/*
 * Answers game code's input questions from the current engine's InputSystem. Keys, mouse and
 * touches are read straight from its current and previous states, while named buttons and axes go
 * through its lookup so that script overrides and on-screen controls count. Both states change
 * once a frame, so an edge reads the same for every caller in that frame.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace hunt {

namespace {
const InputSystem* sys() { return InputSystem::of(Engine::current()); }
const InputState& cur() {
    // Stands in when the engine has no input system: nothing held, no touches, zero motion.
    static const InputState none;
    const InputSystem* s = sys();
    return s ? s->current() : none;
}
const InputState& prev() {
    static const InputState none;
    const InputSystem* s = sys();
    return s ? s->previous() : none;
}
}  // namespace

bool Input::getKey(std::string_view key) { return cur().keys.count(key) > 0; }
bool Input::getKeyDown(std::string_view key) { return cur().keys.count(key) > 0 && prev().keys.count(key) == 0; }
bool Input::getKeyUp(std::string_view key) { return cur().keys.count(key) == 0 && prev().keys.count(key) > 0; }

bool Input::getButton(std::string_view name) {
    const InputSystem* s = sys();
    return s && s->button(name, false);
}
bool Input::getButtonDown(std::string_view name) {
    const InputSystem* s = sys();
    // Edges compare the combined answer: pressing LeftCtrl while the left mouse button already
    // holds Fire1 is no new press.
    return s && s->button(name, false) && !s->button(name, true);
}
bool Input::getButtonUp(std::string_view name) {
    const InputSystem* s = sys();
    return s && !s->button(name, false) && s->button(name, true);
}
float Input::getAxis(std::string_view name) {
    const InputSystem* s = sys();
    return s ? s->axis(name) : 0.0f;
}

bool Input::getMouseButton(int b) { return cur().mouseButtons.count(b) > 0; }
bool Input::getMouseButtonDown(int b) { return cur().mouseButtons.count(b) > 0 && prev().mouseButtons.count(b) == 0; }
bool Input::getMouseButtonUp(int b) { return cur().mouseButtons.count(b) == 0 && prev().mouseButtons.count(b) > 0; }
vec2 Input::mousePosition() { return cur().mousePosition; }
const std::vector<Touch>& Input::touches() { return cur().touches; }

bool Input::fingerSeen() {
    const InputSystem* s = sys();
    return s && s->fingerSeen();
}

vec3 Input::gyroRate() { return cur().gyroRate; }

}  // namespace hunt
