/*
 * Keeps the settings in one process-wide map that is created on first use, so it is ready whenever
 * the first call comes. get returns a copy, which stays valid after a later set or clear.
 */
#include "platform/core/BuildSettings.h"

namespace hunt {

std::map<std::string, std::string, std::less<>>& BuildSettings::values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}

std::string BuildSettings::get(std::string_view key) {
    auto it = values().find(key);
    return it == values().end() ? std::string() : it->second;
}

bool BuildSettings::getBool(std::string_view key) { return get(key) == "true"; }

void BuildSettings::set(std::string key, std::string value) { values()[std::move(key)] = std::move(value); }

void BuildSettings::clear() { values().clear(); }

}  // namespace hunt
