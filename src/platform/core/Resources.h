#pragma once
#include <string_view>

#include "platform/core/Value.h"

namespace hunt {

// The loadable resources: templates by resource name, exactly as the game asks for them.
class Resources {
public:
    // The template of that resource name; an empty Prefab (and one log line) when there is none.
    static Prefab load(std::string_view resource);
};

}  // namespace hunt
