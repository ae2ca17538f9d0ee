#include "platform/content/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hunt {

namespace fs = std::filesystem;

bool JsonFile::exists(const std::string& dir, const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / file, ec);
}

bool JsonFile::readText(const std::string& dir, const std::string& file, std::string& text) {
    std::ifstream in(fs::path(dir) / file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = std::move(s).str();
    return !in.bad();
}

bool JsonFile::load(const std::string& dir, const std::string& file, nlohmann::ordered_json& out,
                    std::vector<ContentError>& errors) {
    std::string text;
    if (!exists(dir, file) || !readText(dir, file, text)) {
        errors.push_back({file, "", "the file does not exist or cannot be read"});
        return false;
    }
    try {
        out = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        errors.push_back({file, lineColumn(text, e.byte), "malformed JSON: " + parseMessage(e.what())});
        return false;
    }
    return true;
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
    return std::string(s);
}

std::string JsonFile::child(const std::string& parent, std::string_view key) {
    std::string out = parent;
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonFile::child(const std::string& parent, size_t index) { return parent + "/" + std::to_string(index); }

}  // namespace hunt
