/*
 * Percent-encodes byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "platform/net/Url.h"

#include <cctype>

namespace hunt {

std::string Url::encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned keeps bytes from 0x80 up valid for isalnum and as hex indices.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace hunt
