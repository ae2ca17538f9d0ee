#include "progress/SavedKeys.h"

#include <string>

#include "platform/audio/AudioSettings.h"
#include "platform/prefs/PlayerPrefs.h"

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
    if (!isSet(key)) return false;
    store(key, !isOn(key));
    return true;
}

void SavedKeys::normaliseSwitches() {
    for (const char* key : {kSoundOn, kMusicOn}) store(key, !isOff(key));
}

void SavedKeys::routeSoundSwitch() { AudioSettings::setEffectsQuery(&SavedKeys::soundOn); }

}  // namespace hunt
