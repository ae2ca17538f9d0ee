#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace hunt {

// Reading content files as JSON, within the limits below, and the JSON pointers and positions
// content errors name. Each limit is checked before the memory it guards is spent.
class JsonFile {
public:
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;  // one content file
    static constexpr size_t kMaxDepth = 64;                   // arrays and objects inside one another
    static constexpr size_t kMaxStringBytes = 4096;           // one string or key, as written
    static constexpr size_t kMaxQuoted = 64;                  // what a message quotes of a name

    // Reads dir/file whole (inside the folder, at most kMaxFileBytes); false with why when it cannot.
    static bool readText(const std::string& dir, const std::string& file, std::string& text, std::string& why);
    // Reads and parses dir/file. On failure adds one error (a missing, misplaced or oversized file, a
    // limit passed or malformed JSON with its line and column) and returns false.
    static bool load(const std::string& dir, const std::string& file, nlohmann::ordered_json& out,
                     std::vector<ContentError>& errors);

    // Parses text within the limits; false with the line and column (where) and what is wrong.
    template <class Json>
    static bool parse(std::string_view text, Json& out, std::string& where, std::string& message);
    // The first limit text passes (depth, string length, a number beyond a double's range): what,
    // with the 0-based byte where it starts; "" when none.
    static std::string checkLimits(std::string_view text, size_t& byte);

    // "line L, column C" of the character at a 1-based byte position (as the parser reports it).
    static std::string lineColumn(std::string_view text, size_t byte);
    // The parser's own explanation without its id and position prefix, cut to a readable length.
    static std::string parseMessage(const char* what);

    // A name as messages quote it: in double quotes, cut to kMaxQuoted bytes with "..." after.
    static std::string quote(std::string_view name);
    // A pointer one step below parent: a key (escaped as JSON pointers require, cut like a quoted
    // name) or an index.
    static std::string child(const std::string& parent, std::string_view key);
    static std::string child(const std::string& parent, size_t index);
};

template <class Json>
bool JsonFile::parse(std::string_view text, Json& out, std::string& where, std::string& message) {
    size_t byte = 0;
    message = checkLimits(text, byte);
    if (!message.empty()) {
        where = lineColumn(text, byte + 1);
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const typename Json::parse_error& e) {
        where = lineColumn(text, e.byte);
        message = "malformed JSON: " + parseMessage(e.what());
    } catch (const typename Json::exception& e) {
        where.clear();
        message = "malformed JSON: " + parseMessage(e.what());
    }
    return false;
}

}  // namespace hunt
