#pragma once
#include <string>

namespace hunt {

class PrefsStore;

// The saved settings as game components use them: static calls on the store the runner bound. With no store
// bound (headless tools), reads give 0 or "" and writes are dropped.
class PlayerPrefs {
public:
    // Makes `store` the one every call uses (not owned; null unbinds). The caller keeps it alive while bound.
    static void bind(PrefsStore* store);
    // The bound store, or null.
    static PrefsStore* bound();

    // The integer at `key`; 0 when missing, holding a string, or nothing is bound.
    static int GetInt(const std::string& key);
    // Stores an integer (written to disk at once when it changes).
    static void SetInt(const std::string& key, int value);
    // The string at `key`; "" when missing, holding an integer, or nothing is bound.
    static std::string GetString(const std::string& key);
    // Stores a string (written to disk at once when it changes).
    static void SetString(const std::string& key, const std::string& value);
    // True when `key` holds a value of either kind.
    static bool HasKey(const std::string& key);
    // True when `key` holds an integer.
    static bool HoldsInt(const std::string& key);
    // Commits anything pending and reports the save.
    static void Save();
};

}  // namespace hunt
