#pragma once
// Shared by the fuzz targets: the shipped content folder of this source tree.
#include <cstdlib>
#include <string>

namespace hunt::fuzz {

// $HUNT_CONTENT, else the source tree's content/.
inline std::string shippedContent() {
    if (const char* env = std::getenv("HUNT_CONTENT"); env && *env) return env;
    return HUNT_SOURCE_CONTENT;
}

}  // namespace hunt::fuzz
