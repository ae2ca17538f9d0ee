#pragma once
#include "progress/Environment.h"

namespace hunt {

// Every saved-settings key the game uses and the values its switches hold, with the few rules the
// screens share. Nothing else spells them: the level catalogue names its keys from here.
class SavedKeys {
public:
    // The two switches (strings): kOn, kOff, or anything else (never written) for neither.
    static constexpr const char* kSoundOn = "SoundOn";  // the rifle shot and every sound of the shooting kit
    static constexpr const char* kMusicOn = "MusicOn";  // background music
    static constexpr const char* kOn = "True";
    static constexpr const char* kOff = "False";

    // Integer unlock keys, 1 = open: level k (2 to 6) of an area opens with key "<letter>L<k>"...
    static constexpr const char* kUnlock[4][5] = {
        {"JL2", "JL3", "JL4", "JL5", "JL6"},
        {"DL2", "DL3", "DL4", "DL5", "DL6"},
        {"ML2", "ML3", "ML4", "ML5", "ML6"},
        {"SL2", "SL3", "SL4", "SL5", "SL6"},
    };
    // ...and winning the sixth level of any area writes this (nothing reads it).
    static constexpr const char* kAllLevelsUp = "AllLevelsUp";
    // The best stars won on each level (integers 1 to 3; missing or 0: never won), level k (1 to 6) of
    // an area under "<letter>Stars<k>". Written through like the unlock keys and only ever raised;
    // read by the hunt's results and the menu's level buttons alone.
    static constexpr const char* kBestStars[4][6] = {
        {"JStars1", "JStars2", "JStars3", "JStars4", "JStars5", "JStars6"},
        {"DStars1", "DStars2", "DStars3", "DStars4", "DStars5", "DStars6"},
        {"MStars1", "MStars2", "MStars3", "MStars4", "MStars5", "MStars6"},
        {"SStars1", "SStars2", "SStars3", "SStars4", "SStars5", "SStars6"},
    };
    // Integer keys, 1 = the area's first-hunt briefing has been read (written when it is closed).
    static constexpr const char* kBriefed[4] = {"JBriefed", "DBriefed", "MBriefed", "SBriefed"};
    static constexpr const char* briefedKey(Environment area) {
        const int a = static_cast<int>(area);
        return a >= 1 && a <= 4 ? kBriefed[a - 1] : "";
    }
    // The classic wolf hunts 2 to 9, 1 = open.
    static constexpr const char* kClassicUnlock[8] = {"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};

    // The unlock key of level k (2 to 6) of an area; "" otherwise.
    static constexpr const char* unlockKey(Environment area, int levelInArea) {
        const int a = static_cast<int>(area);
        if (a < 1 || a > 4 || levelInArea < 2 || levelInArea > 6) return "";
        return kUnlock[a - 1][levelInArea - 2];
    }
    // The unlock key of classic hunt n (2 to 9); "" otherwise.
    static constexpr const char* classicUnlockKey(int level) {
        return level >= 2 && level <= 9 ? kClassicUnlock[level - 2] : "";
    }

    // The best-stars key of level k (1 to 6) of an area; "" otherwise.
    static constexpr const char* bestStarsKey(Environment area, int levelInArea) {
        const int a = static_cast<int>(area);
        if (a < 1 || a > 4 || levelInArea < 1 || levelInArea > 6) return "";
        return kBestStars[a - 1][levelInArea - 1];
    }
    // The best stars saved for a level number (0 to 3: a value outside 1 to 3 reads as 0, never won).
    static int bestStars(int levelNo);
    // Saves `stars` as the level's best when it is more than the saved best (never lowers it);
    // true when it wrote. A level outside 1 to 24 or stars outside 1 to 3 write nothing.
    static bool raiseBestStars(int levelNo, int stars);

    // A switch reads exactly "True" / exactly "False" / either of the two.
    static bool isOn(const char* key);
    static bool isOff(const char* key);
    static bool isSet(const char* key);
    // Sound effects play only while "SoundOn" is exactly "True".
    static bool soundOn();
    // Writes "True" or "False" and saves at once.
    static void store(const char* key, bool on);
    // Turns "True" into "False" and back, saving at once; any other value is left alone (false).
    static bool flip(const char* key);
    // What every menu does at its start: "SoundOn", then "MusicOn", becomes "False" if it reads
    // "False" and "True" otherwise, each followed by a save.
    static void normaliseSwitches();
    // Tells the platform's audio to take the sound-effects switch from soundOn() from now on.
    static void routeSoundSwitch();

    // A player setting of the settings page: an integer saved under `key`, from `min` to `max`,
    // read as `fallback` while the key is missing (docs/settings.md lists them all).
    struct Setting {
        const char* key;
        int min, max, fallback;
        const char* name;  // what the settings page calls it
    };
    // Sensitivities and sizes are percentages; switches are 0 (off) or 1 (on).
    static constexpr Setting kLookSensitivity{"LookSensitivity", 25, 300, 100, "Look sensitivity"};
    static constexpr Setting kScopeSensitivity{"ScopeSensitivity", 25, 300, 100, "Scope sensitivity"};
    static constexpr Setting kInvertLook{"InvertLook", 0, 1, 0, "Invert vertical look"};
    static constexpr Setting kControlSize{"ControlSize", 75, 130, 100, "Control size"};
    static constexpr Setting kControlOpacity{"ControlOpacity", 20, 100, 100, "Control opacity"};
    static constexpr Setting kLeftHanded{"LeftHanded", 0, 1, 0, "Left-handed"};
    static constexpr Setting kGyroAim{"GyroAim", 0, 1, 0, "Gyroscope aim"};
    static constexpr Setting kGyroSensitivity{"GyroSensitivity", 25, 300, 100, "Gyroscope sensitivity"};
    // Stag calls shown at the screen's edge; while the key is missing it follows the sound switch
    // (on while sound is off: callIndicatorOn), the fallback counting only for a bad value.
    static constexpr Setting kCallIndicator{"CallIndicator", 0, 1, 0, "Show stag calls"};
    static constexpr const Setting* kSettings[] = {&kLookSensitivity, &kScopeSensitivity, &kInvertLook,
                                                   &kControlSize,     &kControlOpacity,   &kLeftHanded,
                                                   &kGyroAim,         &kGyroSensitivity,  &kCallIndicator};
    // Whether stag calls are shown: the saved switch, or, while it was never set, whether sound is off.
    static bool callIndicatorOn();

    // The saved value of a setting: `fallback` while the key is missing (nothing is written); a
    // value out of range is clamped, and a string is replaced by `fallback`, each written back at
    // once with one log line naming the key, what was found and what it became.
    static int setting(const Setting& s);
    // A percentage setting as a factor (100 reads 1).
    static float factor(const Setting& s) { return static_cast<float>(setting(s)) / 100.0f; }
    // A 0/1 setting as a switch.
    static bool on(const Setting& s) { return setting(s) != 0; }
    // Saves a setting, clamped to its range, written through at once like the unlock keys.
    static void setSetting(const Setting& s, int value);
};

}  // namespace hunt
