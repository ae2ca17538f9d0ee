#pragma once
#include <string>

namespace hunt {

// The pictures an immediate-mode button is drawn with (files under content/; "" for none) and the
// click it makes.
struct GuiStyle {
    std::string normal;  // at rest
    std::string active;  // while a pointer that went down on it is held
    std::string sound;   // a sound effect each press plays (a file under content/sounds/; "" none)
};

}  // namespace hunt
