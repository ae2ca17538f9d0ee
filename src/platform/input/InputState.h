#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"

namespace hunt {

// One pointer contact (a finger, or the mouse's left button) in screen pixels, top-left origin.
struct Touch {
    int id = 0;
    vec2 position{0};
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// What the devices (window events or script lines) say right now. The input system copies it
// into the frame's current state once per frame, so edges come from previous vs current.
struct InputState {
    std::set<std::string, std::less<>> keys;                   // held keys by name ("Escape", "W", "Space"…)
    std::map<std::string, bool, std::less<>> buttonOverrides;  // named buttons forced by a script
    std::map<std::string, float, std::less<>> axisOverrides;   // named axes forced by a script, -1 to 1
    std::set<int> mouseButtons;                                // 0 left, 1 right, 2 middle
    vec2 mousePosition{0};                                     // pixels
    vec2 mouseDelta{0};                                        // pixels moved since the last frame
    // The device's gyroscope, its last reading (SDL's convention): radians per second about its
    // x axis (top edge toward the player: positive), y (turning left: positive) and z; 0 without one.
    vec3 gyroRate{0};
    std::vector<Touch> touches;
    bool operator==(const InputState&) const = default;

    // Fingers, as window events and script lines both put them: a finger goes down (a new touch,
    // Began), moves (Moved; a touch that began since the last frame stays Began) and lifts (Ended,
    // where it lifts). Down is refused (false) for an id already here, even one that lifted since the
    // last frame; move and up for an id that is not down.
    Touch* touch(int id);
    bool touchDown(int id, vec2 position);
    bool touchMove(int id, vec2 position);
    bool touchUp(int id, vec2 position);
};

}  // namespace hunt
