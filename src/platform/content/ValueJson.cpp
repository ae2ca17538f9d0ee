/*
 * Turns a Value into JSON text by appending to one string that is passed down through all the
 * writers. writeValue picks the writer from the type the variant holds, and lists call the same
 * element writers that single values use, so an item reads the same alone or in a list. Whatever
 * has no JSON form, such as a lost object or a number that is not finite, becomes null, which
 * keeps the text parseable.
 */
#include "platform/content/ValueJson.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

namespace hunt {

namespace {

void writeNumber(std::string& out, double v) {
    // JSON has no spelling for infinity or NaN, so both are written as null.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.4f", v);
    // A double near its upper limit has over 300 digits and does not fit buf; snprintf then
    // returns the full length it needed, and to_string takes over.
    std::string s = n > 0 && n < int(sizeof buf) ? std::string(buf, n) : std::to_string(v);
    // Trailing zeros and a bare point go; "-0" is 0.
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The fixed decimals guarantee a point, which stops the zero stripping: "100.0000" becomes
    // "100." and then "100", never "1". "2.5000" ends as "2.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and is stripped to "-0", so it needs
    // this step too.
    if (s == "-0" || s.empty()) s = "0";
    out += s;
}

void writeString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, so that the bytes of UTF-8 sequences (0x80 and up) do not turn negative and fall
    // under the control character test; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void writeNumbers(std::string& out, std::initializer_list<double> values) {
    out += '[';
    bool first = true;
    for (double v : values) {
        if (!first) out += ',';
        first = false;
        writeNumber(out, v);
    }
    out += ']';
}

void writeObject(std::string& out, const ObjectRef& ref) {
    if (const GameObject* o = ref.get())
        writeString(out, o->name());
    else
        out += "null";
}

void writeLink(std::string& out, const HandlerLink& link) {
    const GameObject* o = link.object.get();
    // A link whose object is gone or that names no type is null as a whole. Otherwise object
    // "Door", type "Lock" and handler "Open" give "Door:Lock.Open".
    if (!o || link.type.empty()) {
        out += "null";
        return;
    }
    writeString(out, o->name() + ":" + link.type + "." + link.handler);
}

template <class T, class Fn>
void writeList(std::string& out, const std::vector<T>& items, Fn write) {
    out += '[';
    // The comma goes before every item but the first, so an empty list is "[]".
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        write(out, items[i]);
    }
    out += ']';
}

void writeValue(std::string& out, const Value& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                // Integers skip writeNumber: a double would lose digits beyond 2^53.
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                writeNumber(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writeString(out, v);
            } else if constexpr (std::is_same_v<T, vec2>) {
                writeNumbers(out, {v.x, v.y});
            } else if constexpr (std::is_same_v<T, vec3>) {
                writeNumbers(out, {v.x, v.y, v.z});
            } else if constexpr (std::is_same_v<T, quat>) {
                const vec3 e = quatToEuler(v);
                // Rounding may carry an angle just under 360 up to it; that is 0.
                auto wrap = [](float a) {
                    // Rounds to the same four places writeNumber prints, so the test sees the
                    // final figure: 359.99997 becomes 360 here and is written as 0.
                    const double r = std::round(double(a) * 10000.0) / 10000.0;
                    return r >= 360.0 ? 0.0 : r;
                };
                writeNumbers(out, {wrap(e.x), wrap(e.y), wrap(e.z)});
            } else if constexpr (std::is_same_v<T, Color>) {
                writeNumbers(out, {v.r, v.g, v.b, v.a});
            } else if constexpr (std::is_same_v<T, Rect>) {
                writeNumbers(out, {v.x, v.y, v.width, v.height});
            } else if constexpr (std::is_same_v<T, ObjectRef>) {
                writeObject(out, v);
            } else if constexpr (std::is_same_v<T, std::vector<ObjectRef>>) {
                writeList(out, v, writeObject);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                writeList(out, v, writeString);
            } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                writeList(out, v, writeNumber);
            } else if constexpr (std::is_same_v<T, HandlerLink>) {
                writeLink(out, v);
            } else if constexpr (std::is_same_v<T, std::vector<HandlerLink>>) {
                writeList(out, v, writeLink);
            } else if constexpr (std::is_same_v<T, Prefab>) {
                if (v.empty())
                    out += "null";
                else
                    writeString(out, v.resource);
            } else {
                // The condition depends on T, so it fails the build only when a type added to
                // Value reaches this branch without a writer.
                static_assert(sizeof(T) == 0, "every kind of Value is written");
            }
        },
        value);
}

}  // namespace

std::string valueToJson(const Value& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

}  // namespace hunt
