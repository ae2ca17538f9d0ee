/*
 * Loads JSON from the content folder and reports a failed read or parse as one error. readText
 * lets ContentPath resolve the name before reading a bounded number of bytes, and load passes that
 * text to parse. checkLimits scans raw text for excessive sizes without judging its grammar. The
 * remaining functions shape messages: positions, shortened quotes and pointers to values.
 */
#include "platform/content/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/content/ContentPath.h"
#include "platform/core/BoundedFile.h"

namespace hunt {

bool JsonFile::readText(const std::string& dir, const std::string& file, std::string& text, std::string& why) {
    std::string full;
    why = ContentPath::check(dir, file, &full);
    // Reads the resolved path that the check returned, not the name as given, and reads nothing
    // when the check gave a reason.
    return why.empty() && BoundedFile::read(full, kMaxFileBytes, text, why);
}

bool JsonFile::load(const std::string& dir, const std::string& file, nlohmann::ordered_json& out,
                    std::vector<ContentError>& errors) {
    std::string text, why;
    if (!readText(dir, file, text, why)) {
        errors.push_back({file, "", "the file " + why});
        return false;
    }
    std::string where, message;
    if (parse(text, out, where, message)) return true;
    errors.push_back({file, where, message});
    return false;
}

// Returns "" when within the limits; otherwise byte is the zero-based offset where the offending
// token starts.
std::string JsonFile::checkLimits(std::string_view text, size_t& byte) {
    size_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // An escape advances two bytes, so \" does not end the string. That step can overshoot
            // the text, hence the min below. Length is counted in raw bytes, escapes included.
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            if (std::min(end, text.size()) - i - 1 > kMaxStringBytes) {
                byte = i;
                return "a string longer than " + std::to_string(kMaxStringBytes) + " bytes (the limit)";
            }
            // Continuing from the closing quote keeps brackets and digits inside strings from
            // being counted.
            i = end;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                byte = i;
                return "arrays and objects nested more than " + std::to_string(kMaxDepth) + " deep (the limit)";
            }
        } else if (c == ']' || c == '}') {
            // The guard keeps a stray closing bracket from wrapping the unsigned depth.
            if (depth > 0) --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // strchr also matches the terminating zero, so a NUL byte must be excluded explicitly.
            size_t end = i;
            while (end < text.size() && text[end] != '\0' && std::strchr("+-.eE0123456789", text[end])) ++end;
            const std::string number(text.substr(i, end - i));
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                byte = i;
                return "the number " + quote(number) + " is out of range (beyond about 1.8e308)";
            }
            // Steps back one because the loop's own increment follows.
            i = end - 1;
        }
    }
    return "";
}

std::string JsonFile::lineColumn(std::string_view text, size_t byte) {
    // The parser counts the bytes it has read, the offending one included.
    const size_t read = std::min(byte, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < read; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    const size_t column = std::max<size_t>(1, read - lineStart);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonFile::parseMessage(const char* what) {
    std::string_view s(what);
    const size_t at = s.find("parse error");
    if (at != std::string_view::npos) {
        const size_t colon = s.find(": ", at);
        if (colon != std::string_view::npos) s.remove_prefix(colon + 2);
    }
    // The parser quotes what it last read, which may be a long run of the file.
    constexpr size_t kMaxMessage = 200;
    if (s.size() > kMaxMessage) return std::string(s.substr(0, kMaxMessage)) + "...";
    return std::string(s);
}

std::string JsonFile::quote(std::string_view name) {
    if (name.size() <= kMaxQuoted) return "\"" + std::string(name) + "\"";
    // The cut moves back over UTF-8 continuation bytes, so the result may be shorter than
    // kMaxQuoted.
    size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return "\"" + std::string(name.substr(0, cut)) + "\"...";
}

// Escapes as JSON Pointer does: key "a/b~c" adds "/a~1b~0c". A long key is shortened, so the
// result is for messages and may not resolve.
std::string JsonFile::child(const std::string& parent, std::string_view key) {
    std::string out = parent;
    out += '/';
    for (char c : key.substr(0, kMaxQuoted)) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    if (key.size() > kMaxQuoted) out += "...";
    return out;
}

std::string JsonFile::child(const std::string& parent, size_t index) { return parent + "/" + std::to_string(index); }

}  // namespace hunt
