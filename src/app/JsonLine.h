#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hunt {

// Builds one JSON object line of the trace into a caller's buffer: keys in the order written, strings
// escaped, numbers in the shortest form that reads back exactly (locale-independent, so the same run
// always gives the same bytes).
class JsonLine {
public:
    explicit JsonLine(std::string& out) : out_(out) {}

    // Opens an object or array (as a value of the current key, or at top level).
    JsonLine& beginObject();
    JsonLine& endObject();
    JsonLine& beginArray();
    JsonLine& endArray();
    // Writes a key of the object being built; its value must follow.
    JsonLine& key(std::string_view k);
    JsonLine& string(std::string_view s);
    JsonLine& number(double v);
    // A number rounded to `decimals` places (at most 9) before it is written.
    JsonLine& rounded(double v, int decimals);
    JsonLine& integer(int64_t v);
    JsonLine& boolean(bool v);
    // Writes text that is already JSON (a value from valueToJson, say).
    JsonLine& raw(std::string_view json);

    // Appends s to out as a quoted, escaped JSON string.
    static void appendString(std::string& out, std::string_view s);
    // Appends the shortest exact decimal form of v (non-finite values as null).
    static void appendNumber(std::string& out, double v);

private:
    void separate();

    std::string& out_;
    bool needComma_ = false;
};

}  // namespace hunt
