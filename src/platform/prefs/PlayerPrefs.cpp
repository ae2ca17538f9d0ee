/*
 * Forwards static settings calls to one shared store pointer, testing it for null each time.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/PrefsStore.h"

namespace hunt {

namespace {
PrefsStore* g_store = nullptr;
}

// Rebinding only swaps the pointer; the earlier store is neither saved nor freed.
void PlayerPrefs::bind(PrefsStore* store) { g_store = store; }

PrefsStore* PlayerPrefs::bound() { return g_store; }

int PlayerPrefs::GetInt(const std::string& key) { return g_store ? g_store->getInt(key) : 0; }

void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (g_store) g_store->setInt(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key) { return g_store ? g_store->getString(key) : std::string(); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (g_store) g_store->setString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) { return g_store && g_store->hasKey(key); }

bool PlayerPrefs::HoldsInt(const std::string& key) {
    if (!g_store) return false;
    // Looks at the stored variant itself, since GetInt gives 0 for a stored 0, a string and a
    // missing key alike.
    const auto& all = g_store->all();
    const auto it = all.find(key);
    return it != all.end() && std::holds_alternative<int32_t>(it->second);
}

void PlayerPrefs::Save() {
    if (g_store) g_store->save();
}

}  // namespace hunt
