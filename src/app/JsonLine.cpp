/*
 * Builds JSON text by appending to the caller's string, with one flag deciding where commas go.
 * Keys, values and opening brackets first pass through separate(), which writes a comma if one is
 * due; key() and the openers then clear the flag, and the closers set it. Nesting is not tracked,
 * so the caller must pair each begin with its end and follow each key with one value.
 */
#include "app/JsonLine.h"

#include <charconv>
#include <cmath>

namespace hunt {

void JsonLine::separate() {
    if (needComma_) out_.push_back(',');
    needComma_ = true;
}

JsonLine& JsonLine::beginObject() {
    separate();
    out_.push_back('{');
    needComma_ = false;
    return *this;
}

JsonLine& JsonLine::endObject() {
    out_.push_back('}');
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::beginArray() {
    separate();
    out_.push_back('[');
    needComma_ = false;
    return *this;
}

JsonLine& JsonLine::endArray() {
    out_.push_back(']');
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::key(std::string_view k) {
    separate();
    appendString(out_, k);
    out_.push_back(':');
    needComma_ = false;
    return *this;
}

JsonLine& JsonLine::string(std::string_view s) {
    separate();
    appendString(out_, s);
    return *this;
}

JsonLine& JsonLine::number(double v) {
    separate();
    appendNumber(out_, v);
    return *this;
}

JsonLine& JsonLine::rounded(double v, int decimals) {
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // Places outside 0 to 9 are clamped to keep the index inside the table. For example, 2.345 at
    // 1 place becomes 23.45, then 23, then 2.3.
    const double s = kScale[decimals < 0 ? 0 : decimals > 9 ? 9 : decimals];
    return number(std::round(v * s) / s);
}

JsonLine& JsonLine::integer(int64_t v) {
    separate();
    // The longest 64-bit value takes 20 characters, so the conversion cannot run out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    return *this;
}

JsonLine& JsonLine::boolean(bool v) {
    separate();
    out_.append(v ? "true" : "false");
    return *this;
}

JsonLine& JsonLine::raw(std::string_view json) {
    separate();
    out_.append(json);
    return *this;
}

void JsonLine::appendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : s) {
        // Where char is signed, bytes above 0x7f would otherwise be negative and be escaped as
        // control characters.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                if (c < 0x20) {
                    out.append("\\u00");
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

void JsonLine::appendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out.append("null");
        return;
    }
    if (v == 0) v = 0;  // -0 prints as 0
    // Fixed notation: the shortest digits that read back as v, never an exponent.
    char big[400];
    // Fixed notation needs under 330 characters even for the largest and smallest doubles.
    auto r = std::to_chars(big, big + sizeof big, v, std::chars_format::fixed);
    out.append(big, r.ptr);
}

}  // namespace hunt
