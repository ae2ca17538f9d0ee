#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace hunt {

// Reading content files as JSON, and the JSON pointers and positions content errors name.
class JsonFile {
public:
    // Whether dir/file exists as a regular file.
    static bool exists(const std::string& dir, const std::string& file);
    // Reads dir/file whole; false when it cannot be read.
    static bool readText(const std::string& dir, const std::string& file, std::string& text);
    // Reads and parses dir/file. On failure adds one error (a missing file, or malformed JSON
    // with its line and column) and returns false.
    static bool load(const std::string& dir, const std::string& file, nlohmann::ordered_json& out,
                     std::vector<ContentError>& errors);

    // "line L, column C" of the character at a 1-based byte position (as the parser reports it).
    static std::string lineColumn(std::string_view text, size_t byte);
    // The parser's own explanation without its id and position prefix.
    static std::string parseMessage(const char* what);

    // A pointer one step below parent: a key (escaped as JSON pointers require) or an index.
    static std::string child(const std::string& parent, std::string_view key);
    static std::string child(const std::string& parent, size_t index);
};

}  // namespace hunt
