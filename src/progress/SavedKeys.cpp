/*
 * Reads and writes the game's saved values through PlayerPrefs, which holds the only copy, so each
 * call sees the latest write. Switches are strings compared exactly, while stars and settings are
 * integers checked against their range on reading. Level numbers reach a stars key through the
 * level catalogue, and an unknown level ends as an empty key that callers test for.
 */
#include "progress/SavedKeys.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSettings.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LevelCatalogue.h"

namespace hunt {

bool SavedKeys::isOn(const char* key) { return PlayerPrefs::GetString(key) == kOn; }

bool SavedKeys::isOff(const char* key) { return PlayerPrefs::GetString(key) == kOff; }

bool SavedKeys::isSet(const char* key) {
    const std::string saved = PlayerPrefs::GetString(key);
    return saved == kOn || saved == kOff;
}

bool SavedKeys::soundOn() { return isOn(kSoundOn); }

void SavedKeys::store(const char* key, bool on) {
    PlayerPrefs::SetString(key, on ? kOn : kOff);
    PlayerPrefs::Save();
}

bool SavedKeys::flip(const char* key) {
    // Without this check a value that is neither would count as not on and be stored as "True".
    if (!isSet(key)) return false;
    store(key, !isOn(key));
    return true;
}

void SavedKeys::normaliseSwitches() {
    // Testing for off, not on, makes a missing key come out as on.
    for (const char* key : {kSoundOn, kMusicOn}) store(key, !isOff(key));
}

namespace {
const char* starsKeyOf(int levelNo) {
    const LevelInfo* level = LevelCatalogue::find(levelNo);
    return level ? SavedKeys::bestStarsKey(level->area, level->levelInArea) : "";
}
}  // namespace

int SavedKeys::bestStars(int levelNo) {
    const char* key = starsKeyOf(levelNo);
    if (!*key) return 0;
    const int saved = PlayerPrefs::GetInt(key);
    return saved >= 1 && saved <= 3 ? saved : 0;
}

bool SavedKeys::raiseBestStars(int levelNo, int stars) {
    const char* key = starsKeyOf(levelNo);
    // A bad saved value counts as 0 here, so a saved 7 gives way to a single star.
    if (!*key || stars < 1 || stars > 3 || stars <= bestStars(levelNo)) return false;
    PlayerPrefs::SetInt(key, stars);  // written through at once, like the unlock keys
    return true;
}

int SavedKeys::setting(const Setting& s) {
    if (!PlayerPrefs::HasKey(s.key)) return s.fallback;
    // The repaired value passes these checks on the next read, so a page that reads on each frame
    // logs the problem once.
    if (!PlayerPrefs::HoldsInt(s.key)) {
        Log::write(std::string("Settings: \"") + s.key + "\" holds the text \"" + PlayerPrefs::GetString(s.key) +
                   "\", not a number; reset to " + std::to_string(s.fallback));
        PlayerPrefs::SetInt(s.key, s.fallback);
        return s.fallback;
    }
    const int saved = PlayerPrefs::GetInt(s.key);
    const int kept = std::clamp(saved, s.min, s.max);
    if (kept != saved) {
        Log::write(std::string("Settings: \"") + s.key + "\" holds " + std::to_string(saved) + ", outside " +
                   std::to_string(s.min) + " to " + std::to_string(s.max) + "; clamped to " + std::to_string(kept));
        PlayerPrefs::SetInt(s.key, kept);
    }
    return kept;
}

bool SavedKeys::callIndicatorOn() {
    // The key is looked for first because on() would answer a missing key with the fallback, 0.
    return PlayerPrefs::HasKey(kCallIndicator.key) ? on(kCallIndicator) : !soundOn();
}

void SavedKeys::setSetting(const Setting& s, int value) { PlayerPrefs::SetInt(s.key, std::clamp(value, s.min, s.max)); }

void SavedKeys::routeSoundSwitch() { AudioSettings::setEffectsQuery(&SavedKeys::soundOn); }

}  // namespace hunt
