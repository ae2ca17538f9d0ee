#pragma once
#include <string>

namespace hunt {

// The pictures an immediate-mode button is drawn with (files under content/; "" for none).
struct GuiStyle {
    std::string normal;  // at rest
    std::string active;  // while a pointer that went down on it is held
};

}  // namespace hunt
