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
};

}  // namespace hunt
