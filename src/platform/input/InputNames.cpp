/*
 * Holds the fixed lists of control and key names, with a lookup and a joiner that work on
 * whichever list is passed in. The lists are built on first use and their views point at string
 * literals, so both stay valid until the program exits.
 */
#include "platform/input/InputNames.h"

#include <algorithm>

namespace hunt {

const std::vector<std::string_view>& InputNames::buttons() {
    // InputSystem compares against its own literals, so a name added only here would read as not
    // held.
    static const std::vector<std::string_view> names = {"Fire1", "Fire3", "Jump"};
    return names;
}

const std::vector<std::string_view>& InputNames::axes() {
    static const std::vector<std::string_view> names = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
    return names;
}

const std::vector<std::string_view>& InputNames::keys() {
    // As the window names physical keys (platform/render/Window.cpp).
    static const std::vector<std::string_view> names = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
        "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1", "F2", "F3", "F4", "F5",
        "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Escape", "Space", "Return", "Tab", "Backspace", "LeftShift",
        "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right"};
    return names;
}

bool InputNames::has(const std::vector<std::string_view>& names, std::string_view name) {
    // Exact and case-sensitive: "space" does not match "Space".
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string InputNames::list(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace hunt
