#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentError.h"

namespace hunt {

// Reads settings.json, a flat object of strings, booleans and numbers, into key/value strings:
// booleans as "true"/"false", numbers exactly as written in the file.
class SettingsReader {
public:
    using Settings = std::vector<std::pair<std::string, std::string>>;

    // Reads dir/file; every problem found goes to errors. Returns the settings that could be read.
    static Settings read(const std::string& dir, const std::string& file, std::vector<ContentError>& errors);
};

}  // namespace hunt
