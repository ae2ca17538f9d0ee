#pragma once
#include <string>

#include "platform/core/TypeInfo.h"

namespace hunt {

// What --check-content asks of each picture and sound that content names: that it loads as the
// game would load it (a PNG within the picture limits; a PCM WAV whose header fits the file).
class MediaCheck {
public:
    // "" when the file at path loads as that kind of file; else why not.
    static std::string loads(FieldFile kind, const std::string& path);
};

}  // namespace hunt
