#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

// The names input answers to from the standard devices: the named buttons and axes, and the keys
// by name as the window reports them. A script may name only these.
class InputNames {
public:
    static const std::vector<std::string_view>& buttons();  // "Fire1", "Fire3", "Jump"
    static const std::vector<std::string_view>& axes();     // "Horizontal", "Vertical", "Mouse X", "Mouse Y"
    static const std::vector<std::string_view>& keys();     // "A".."Z", "0".."9", "F1".."F12", "Escape", ...

    static bool has(const std::vector<std::string_view>& names, std::string_view name);
    // "a, b, c" for messages.
    static std::string list(const std::vector<std::string_view>& names);
};

}  // namespace hunt
