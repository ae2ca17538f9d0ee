#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace hunt {

// One saved setting: a signed 32-bit integer or a string (any bytes, embedded zeros included).
using PrefValue = std::variant<int32_t, std::string>;

}  // namespace hunt
