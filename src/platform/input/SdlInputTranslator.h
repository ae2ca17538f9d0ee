#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"

union SDL_Event;

namespace hunt {

struct InputState;

// Where the window's pointer events land: the window's facts the translation needs.
struct PointerSpace {
    vec2 scale{1};           // window points to drawable pixels (above 1 on a high-density screen)
    vec2 size{0};            // the drawable in pixels, which fingers are reported as fractions of
    bool mouseHeld = false;  // the mouse is held for looking: its left button makes no touch -1
};

// SDL's input events as the named controls of an InputState: keys by name (see Input.h), by
// physical key so W A S D stay put on any layout; mouse buttons 0 left / 1 right / 2 middle,
// position and delta in pixels; fingers as touches (ids from 0, the lowest free; Began, Moved,
// Ended) and the left mouse button also as touch -1 unless the mouse is held. Focus lost lets go
// of every key, button and finger. Events that are not input (quit, window close) pass unchanged.
//
// A control changes at most once per pump: an event that would undo a press or release made in
// the same pump waits, with every event after it, for the next pump, so each press and each
// release is seen by at least one frame. Every gyroscope SDL's sensor API finds is opened; its
// readings become gyroRate.
class SdlInputTranslator {
public:
    SdlInputTranslator();
    ~SdlInputTranslator();

    // Applies the events held over from the last pump, then these, in order, to state. Returns the
    // events taken in this pump, in their order (the rest wait), so the window can act on its own.
    const std::vector<SDL_Event>& pump(std::vector<SDL_Event> polled, InputState& state, const PointerSpace& space);
    // Whether that key went down in the last pump.
    bool pressedInLastPump(std::string_view key) const;

    // The name of an SDL scancode as Input.h lists keys; "" for a key the game has no name for.
    static std::string keyName(int scancode);

private:
    // Each applies one event; false (nothing applied) when it would change a control a second time.
    bool apply(const SDL_Event& e, InputState& s, const PointerSpace& space);
    bool applyKey(const SDL_Event& e, InputState& s);
    void applyMotion(const SDL_Event& e, InputState& s, const PointerSpace& space);
    bool applyMouseButton(const SDL_Event& e, InputState& s, const PointerSpace& space);
    bool applyFinger(const SDL_Event& e, InputState& s, const PointerSpace& space);
    void releaseAll(InputState& s);
    // Notes a change of that control ("k:W", "m:0", "f:7"); false when it changed already in this pump.
    bool once(const std::string& control);

    std::vector<SDL_Event> taken_, heldOver_;      // this pump's events; those carried to the next
    std::set<std::string> changedThisPump_;        // controls pressed or released in this pump
    std::set<std::string, std::less<>> pressed_;   // keys that went down in this pump
    std::map<long long, int> fingerIds_;           // SDL finger id -> touch id
    std::vector<void*> gyros_;                     // the gyroscopes opened (SDL_Sensor*), none on most desktops
};

}  // namespace hunt
