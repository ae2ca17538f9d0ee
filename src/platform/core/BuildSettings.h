#pragma once
#include <map>
#include <string>
#include <string_view>

namespace hunt {

// The build's settings (content/settings.json): ad game identifier and test flag, the game's
// store identifier, developer account, privacy-policy address. Filled when content is opened.
class BuildSettings {
public:
    // The value of a setting ("" when missing). Keys as in settings.json, e.g. "storeAppId".
    static std::string get(std::string_view key);
    static bool getBool(std::string_view key);  // "true"/true reads true; anything else false
    static void set(std::string key, std::string value);
    static void clear();

private:
    static std::map<std::string, std::string, std::less<>>& values();
};

}  // namespace hunt
