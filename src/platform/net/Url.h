#pragma once
#include <string>
#include <string_view>

namespace hunt {

// Pieces of web addresses.
class Url {
public:
    // Percent-encodes a query value: everything but A-Z a-z 0-9 - _ . ~ becomes %XX.
    static std::string encode(std::string_view text);
};

}  // namespace hunt
