#pragma once
// Layering: input lies under gui and render, which read it; nothing in input includes a gui or render header.
#include <string_view>
#include <vector>

#include "platform/input/InputState.h"

namespace hunt {

// Reading input, for game code. Keys by name ("Escape", "W", "A", "S", "D", "Space", "LeftShift",
// "LeftCtrl", "Up", "Down", "Left", "Right", "Return", "F11"…). Named buttons and axes
// ("Fire1", "Fire3", "Jump"; "Horizontal", "Vertical", "Mouse X", "Mouse Y") answer from a
// provider of on-screen controls when one carries the name, else from the standard devices.
//
//   held:     down in this frame's state
//   pressed:  down now, up in the previous frame
//   released: up now, down in the previous frame
class Input {
public:
    static bool getKey(std::string_view key);
    static bool getKeyDown(std::string_view key);
    static bool getKeyUp(std::string_view key);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    // -1 to 1, except the look axes from the mouse, which keep all of its motion (pixels × 0.1
    // in a 60th of a second, not clamped: see InputSystem::mouseAxis).
    static float getAxis(std::string_view name);
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static vec2 mousePosition();  // pixels, top-left origin
    static const std::vector<Touch>& touches();
    // Whether a finger (not the mouse) has touched the screen since the run started: the on-screen
    // controls are the ones in use.
    static bool fingerSeen();
    // The gyroscope's last reading (InputState::gyroRate), radians per second; 0 without one.
    static vec3 gyroRate();
};

}  // namespace hunt
