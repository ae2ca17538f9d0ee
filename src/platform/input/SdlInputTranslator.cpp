/*
 * Turns SDL's event stream into changes of an InputState, one pump at a time. pump queues the last
 * pump's leftovers before the new events and hands each to apply, which picks a handler by event
 * type; a handler that returns false has changed nothing, and the pump stops there. The key, mouse
 * button and finger handlers share once, whose set of control names is emptied as a pump starts.
 * Held keys and buttons live in the InputState, while the map from fingers to touches lives here
 * between pumps.
 */
#include "platform/input/SdlInputTranslator.h"

#include <SDL.h>

#include "platform/input/InputState.h"

namespace hunt {

namespace {

// SDL button number to the input state's: 0 left, 1 right, 2 middle; -1 for the rest.
int mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

constexpr int kTouchMouse = -1;  // the touch id the left mouse button is reported as

}  // namespace

SdlInputTranslator::SdlInputTranslator() {
    // A phone's gyroscope, if it has one; a desktop usually has none and then nothing is opened.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO)
            if (SDL_Sensor* gyro = SDL_SensorOpen(i)) gyros_.push_back(gyro);
}

SdlInputTranslator::~SdlInputTranslator() {
    // The sensors are closed while their subsystem still runs, since quitting it may shut down the
    // code the handles belong to.
    for (void* gyro : gyros_) SDL_SensorClose(static_cast<SDL_Sensor*>(gyro));
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

std::string SdlInputTranslator::keyName(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // The range checks rely on SDL numbering A to Z, 1 to 9 and F1 to F12 without gaps: the
    // scancode two past A gives "C". SDL puts 0 after 9, so it is named on its own below.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return std::string(1, static_cast<char>('A' + (sc - SDL_SCANCODE_A)));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return std::string(1, static_cast<char>('1' + (sc - SDL_SCANCODE_1)));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return "F" + std::to_string(1 + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return "0";
        case SDL_SCANCODE_ESCAPE: return "Escape";
        case SDL_SCANCODE_SPACE: return "Space";
        case SDL_SCANCODE_RETURN: return "Return";
        case SDL_SCANCODE_KP_ENTER: return "Return";
        case SDL_SCANCODE_TAB: return "Tab";
        case SDL_SCANCODE_BACKSPACE: return "Backspace";
        case SDL_SCANCODE_LSHIFT: return "LeftShift";
        case SDL_SCANCODE_RSHIFT: return "RightShift";
        case SDL_SCANCODE_LCTRL: return "LeftCtrl";
        case SDL_SCANCODE_RCTRL: return "RightCtrl";
        case SDL_SCANCODE_LALT: return "LeftAlt";
        case SDL_SCANCODE_RALT: return "RightAlt";
        case SDL_SCANCODE_UP: return "Up";
        case SDL_SCANCODE_DOWN: return "Down";
        case SDL_SCANCODE_LEFT: return "Left";
        case SDL_SCANCODE_RIGHT: return "Right";
        default: return "";
    }
}

// ---------------------------------------------------------------- the pump

const std::vector<SDL_Event>& SdlInputTranslator::pump(std::vector<SDL_Event> polled, InputState& state,
                                                        const PointerSpace& space) {
    // Emptied first, so once cannot refuse the front event of the queue and a pump with events
    // waiting takes at least one.
    changedThisPump_.clear();
    pressed_.clear();
    // The swap puts the leftovers first; the old taken_ list, now in heldOver_, is dropped. If W
    // down and W up are polled together, the down is taken now, and the up is held over and leads
    // the next pump.
    taken_.swap(heldOver_);
    heldOver_.clear();
    taken_.insert(taken_.end(), polled.begin(), polled.end());
    for (size_t i = 0; i < taken_.size(); ++i) {
        if (!apply(taken_[i], state, space)) {
            // Keep the order: this event and everything after it go to the next pump.
            heldOver_.assign(taken_.begin() + static_cast<std::ptrdiff_t>(i), taken_.end());
            taken_.resize(i);
            break;
        }
    }
    return taken_;
}

bool SdlInputTranslator::pressedInLastPump(std::string_view key) const { return pressed_.count(key) > 0; }

bool SdlInputTranslator::once(const std::string& control) { return changedThisPump_.insert(control).second; }

bool SdlInputTranslator::apply(const SDL_Event& e, InputState& s, const PointerSpace& space) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            // Keys let go while another window had the focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(s);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return applyKey(e, s);
        case SDL_SENSORUPDATE:
            if (SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which); sensor && SDL_SensorGetType(sensor) == SDL_SENSOR_GYRO)
                s.gyroRate = vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]);
            return true;
        case SDL_MOUSEMOTION:
            applyMotion(e, s, space);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return applyMouseButton(e, s, space);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return applyFinger(e, s, space);
        default:
            return true;  // not input: the window's own (quit, close) or nothing we read
    }
}

// Does not ask once, so a change made earlier in the pump cannot hold back the loss of focus.
// Touches are marked Ended, not removed, so their lift can still be seen. With fingerIds_ empty,
// later motion or lift events of a finger still on the screen find no mapping and are ignored.
void SdlInputTranslator::releaseAll(InputState& s) {
    s.keys.clear();
    s.mouseButtons.clear();
    for (Touch& t : s.touches) t.phase = Touch::Phase::Ended;
    fingerIds_.clear();
}

// ---------------------------------------------------------------- keys

bool SdlInputTranslator::applyKey(const SDL_Event& e, InputState& s) {
    if (e.key.repeat) return true;
    const std::string name = keyName(e.key.keysym.scancode);
    if (name.empty()) return true;
    const bool down = e.type == SDL_KEYDOWN;
    // An event that matches the state already is dropped before once is asked, so it neither uses
    // up the key's one change nor stops the pump.
    if (down == (s.keys.count(name) > 0)) return true;
    if (!once("k:" + name)) return false;
    if (down) {
        s.keys.insert(name);
        pressed_.insert(name);
    } else {
        s.keys.erase(name);
    }
    return true;
}

// ---------------------------------------------------------------- the mouse

void SdlInputTranslator::applyMotion(const SDL_Event& e, InputState& s, const PointerSpace& space) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as fingers
    s.mousePosition = vec2(e.motion.x, e.motion.y) * space.scale;
    // Summed because one pump may carry several motion events; pump itself does not reset it.
    s.mouseDelta += vec2(e.motion.xrel, e.motion.yrel) * space.scale;
    s.touchMove(kTouchMouse, s.mousePosition);
}

bool SdlInputTranslator::applyMouseButton(const SDL_Event& e, InputState& s, const PointerSpace& space) {
    if (e.button.which == SDL_TOUCH_MOUSEID) return true;
    const int b = mouseButton(e.button.button);
    if (b < 0) return true;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (down == (s.mouseButtons.count(b) > 0)) return true;
    if (!once("m:" + std::to_string(b))) return false;
    // Written only after once has agreed, because a refused event must leave the whole state as it
    // was.
    s.mousePosition = vec2(e.button.x, e.button.y) * space.scale;
    if (down) {
        s.mouseButtons.insert(b);
    } else {
        s.mouseButtons.erase(b);
    }
    if (b != 0) return true;
    if (down && space.mouseHeld) {
        // A held mouse points nowhere: its click fires, it taps nothing.
    } else if (down) {
        // A touch of the mouse's that is still listed (lifted, say) begins again.
        if (!s.touchDown(kTouchMouse, s.mousePosition))
            *s.touch(kTouchMouse) = Touch{kTouchMouse, s.mousePosition, Touch::Phase::Began};
    } else {
        // Reached even while the mouse is held, so a touch begun before the hold still gets its
        // end.
        s.touchUp(kTouchMouse, s.mousePosition);
    }
    return true;
}

// ---------------------------------------------------------------- fingers

bool SdlInputTranslator::applyFinger(const SDL_Event& e, InputState& s, const PointerSpace& space) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse comes as the mouse
    // SDL gives finger positions as fractions, so 0.5 across a drawable 1280 pixels wide lands at
    // 640.
    const vec2 pos = vec2(e.tfinger.x, e.tfinger.y) * space.size;
    const long long finger = static_cast<long long>(e.tfinger.fingerId);
    auto mapped = fingerIds_.find(finger);
    if (e.type == SDL_FINGERDOWN) {
        if (mapped != fingerIds_.end()) return true;
        if (!once("f:" + std::to_string(finger))) return false;
        // The lowest id no touch of the state carries (an ended one may still be there).
        int id = 0;
        while (s.touch(id)) ++id;
        // With touches 0 and 1 still listed, the search stops at 2; the finger keeps that id until
        // it lifts.
        fingerIds_[finger] = id;
        s.touchDown(id, pos);
        return true;
    }
    if (mapped == fingerIds_.end()) return true;
    if (e.type == SDL_FINGERMOTION) {
        s.touchMove(mapped->second, pos);
        return true;
    }
    if (!once("f:" + std::to_string(finger))) return false;
    // The touch must end before the erase, which makes mapped invalid.
    s.touchUp(mapped->second, pos);
    fingerIds_.erase(mapped);
    return true;
}

}  // namespace hunt
