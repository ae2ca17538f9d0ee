#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "game/GameTypes.h"
#include "platform/audio/AudioSettings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedKeys.h"

namespace hunt::test {
namespace {

// What a switch that was saved as `saved` reads as, becomes at a menu start and after a flip.
struct SwitchCase {
    const char* name;
    const char* saved;
    bool on, off;
    const char* normalised;
    const char* flipped;  // the value after flip(); unchanged when the switch is neither on nor off
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "saved \"" << c.saved << '"'; }
};

struct Switches : ::testing::TestWithParam<SwitchCase> {
    std::unique_ptr<PrefsStore> prefs;
    int saves = 0;
    void SetUp() override {
        registerGameTypes();
        PrefsStore::Callbacks cb;
        cb.saved = [this] { ++saves; };
        prefs = PrefsStore::openInMemory(cb);
        PlayerPrefs::bind(prefs.get());
    }
    void TearDown() override { PlayerPrefs::bind(nullptr); }
    void saveBoth(const char* value) {
        PlayerPrefs::SetString(SavedKeys::kSoundOn, value);
        PlayerPrefs::SetString(SavedKeys::kMusicOn, value);
        saves = 0;
    }
};

TEST_P(Switches, ReadNormaliseAndFlipByTheExactStrings) {
    const SwitchCase& c = GetParam();
    saveBoth(c.saved);
    EXPECT_EQ(SavedKeys::isOn(SavedKeys::kSoundOn), c.on);
    EXPECT_EQ(SavedKeys::isOff(SavedKeys::kSoundOn), c.off);
    EXPECT_EQ(SavedKeys::isSet(SavedKeys::kSoundOn), c.on || c.off);

    EXPECT_EQ(SavedKeys::flip(SavedKeys::kMusicOn), c.on || c.off);
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kMusicOn), c.flipped);
    EXPECT_EQ(saves, c.on || c.off ? 1 : 0) << "a flip saves at once; no flip, no save";

    saveBoth(c.saved);
    SavedKeys::normaliseSwitches();
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kSoundOn), c.normalised);
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kMusicOn), c.normalised);
    EXPECT_EQ(saves, 2) << "one save after each switch";
}

INSTANTIATE_TEST_SUITE_P(SavedKeys, Switches,
                         ::testing::Values(SwitchCase{"On", "True", true, false, "True", "False"},
                                           SwitchCase{"Off", "False", false, true, "False", "True"},
                                           SwitchCase{"NeverWritten", "", false, false, "True", ""},
                                           SwitchCase{"LowerCase", "true", false, false, "True", "true"},
                                           SwitchCase{"TrailingBlank", "False ", false, false, "True", "False "}),
                         [](const ::testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

// The shooting kit asks the platform whether effects may play; the game's answer is the sound
// switch, read when asked, so a value written straight into the store (a settings file, a test, a
// script) counts at once, and only an exact "True" sounds.
TEST_P(Switches, TheKitsSoundFollowsTheSoundSwitch) {
    const SwitchCase& c = GetParam();
    PlayerPrefs::SetString(SavedKeys::kSoundOn, c.saved);
    EXPECT_EQ(AudioSettings::effectsOn(), c.on);
    SavedKeys::store(SavedKeys::kSoundOn, !c.on);
    EXPECT_EQ(AudioSettings::effectsOn(), !c.on);
}

TEST(SavedKeys, UnlockKeysAreLetterLAndLevel) {
    EXPECT_STREQ(SavedKeys::unlockKey(Environment::Jungle, 2), "JL2");
    EXPECT_STREQ(SavedKeys::unlockKey(Environment::Mountain, 6), "ML6");
    EXPECT_STREQ(SavedKeys::unlockKey(Environment::Snow, 4), "SL4");
    EXPECT_STREQ(SavedKeys::unlockKey(Environment::Desert, 1), "") << "level 1 has no key: it is always open";
    EXPECT_STREQ(SavedKeys::unlockKey(Environment::Desert, 7), "");
    EXPECT_STREQ(SavedKeys::unlockKey(Environment::None, 3), "");
    EXPECT_STREQ(SavedKeys::classicUnlockKey(2), "L2");
    EXPECT_STREQ(SavedKeys::classicUnlockKey(9), "L9");
    EXPECT_STREQ(SavedKeys::classicUnlockKey(1), "");
    EXPECT_STREQ(SavedKeys::classicUnlockKey(10), "");
}

}  // namespace
}  // namespace hunt::test
