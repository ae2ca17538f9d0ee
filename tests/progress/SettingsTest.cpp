// The player's settings: each read with its default while missing, written through at once, and
// clamped or reset (with one log line, written back) when the stored value is out of range or
// not a number; and the settings page that shows and writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "progress/SavedKeys.h"
#include "progress/SettingsPage.h"
#include "support/EngineFixture.h"

namespace hunt::test {
namespace {

using Setting = SavedKeys::Setting;

struct Settings : EngineFixture, ::testing::WithParamInterface<const Setting*> {
    std::vector<std::string> logs;
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name == "log") logs.push_back(std::get<std::string>(fields[0].value));
    }
};

TEST_P(Settings, DefaultWhenMissingClampedOrResetOnceWhenBad) {
    const Setting& s = *GetParam();
    EXPECT_EQ(SavedKeys::setting(s), s.fallback);
    EXPECT_FALSE(PlayerPrefs::HasKey(s.key)) << "reading a missing setting writes nothing";
    EXPECT_GE(s.fallback, s.min);
    EXPECT_LE(s.fallback, s.max);

    SavedKeys::setSetting(s, s.max + 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(s.key), s.max) << "a write is clamped";
    SavedKeys::setSetting(s, s.min - 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(s.key), s.min);
    EXPECT_TRUE(logs.empty()) << "the page's own writes are never out of range";

    // A settings file edited by hand or by another version: too high, too low, a string.
    struct Bad {
        std::function<void()> store;
        int reads;
    };
    for (const Bad& bad : {Bad{[&] { PlayerPrefs::SetInt(s.key, s.max + 7); }, s.max},
                           Bad{[&] { PlayerPrefs::SetInt(s.key, s.min - 7); }, s.min},
                           Bad{[&] { PlayerPrefs::SetString(s.key, "loud"); }, s.fallback}}) {
        bad.store();
        logs.clear();
        EXPECT_EQ(SavedKeys::setting(s), bad.reads);
        EXPECT_EQ(SavedKeys::setting(s), bad.reads);
        ASSERT_EQ(logs.size(), 1u) << "one log line, however often it is read";
        EXPECT_NE(logs[0].find(s.key), std::string::npos) << logs[0];
        EXPECT_TRUE(PlayerPrefs::HoldsInt(s.key));
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), bad.reads) << "the mended value is written back";
    }
}

TEST_P(Settings, AWriteReachesTheFileAtOnce) {
    const Setting& s = *GetParam();
    const std::string file = (std::filesystem::temp_directory_path() / ("hunt-settings-" + std::string(s.key) + ".db")).string();
    std::filesystem::remove(file);
    auto store = PrefsStore::open(file);
    PlayerPrefs::bind(store.get());
    const int other = s.fallback == s.max ? s.min : s.max;
    SavedKeys::setSetting(s, other);
    // Another connection sees it without a save: the game may be killed right after the tap.
    auto reader = PrefsStore::open(file);
    EXPECT_EQ(reader->getInt(s.key), other);
    PlayerPrefs::bind(prefs.get());
    store.reset();
    reader.reset();
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(SavedKeys, Settings, ::testing::ValuesIn(SavedKeys::kSettings),
                         [](const ::testing::TestParamInfo<const Setting*>& p) { return std::string(p.param->key); });

// The page: its sliders and switches show the saved values and write what the player picks.
struct Page : EngineFixture {
    SettingsPage* page = nullptr;
    UISlider* look = nullptr;
    UISlider* size = nullptr;
    UILabel* lookFigure = nullptr;
    UILabel* invert = nullptr;
    UILabel* sound = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* root = make("SettingsPage");
        GameObject* shown = make("Settings", root);
        shown->setActive(false);
        page = root->addComponent<SettingsPage>();
        page->page = shown;
        look = make("Look", shown)->addComponent<UISlider>();
        size = make("Size", shown)->addComponent<UISlider>();
        lookFigure = make("LookValue", shown)->addComponent<UILabel>();
        invert = make("Invert", shown)->addComponent<UILabel>();
        sound = make("Sound", shown)->addComponent<UILabel>();
        page->lookSlider = look;
        page->sizeSlider = size;
        page->lookValue = lookFigure;
        page->invertLabel = invert;
        page->soundLabel = sound;
        SavedKeys::normaliseSwitches();
        frames();
    }
};

TEST_F(Page, ShowsTheSavedValuesAndWritesWhatIsPicked) {
    EXPECT_FALSE(shown("Settings"));
    page->Open();
    frames();
    EXPECT_TRUE(shown("Settings"));
    EXPECT_NEAR(look->value, SettingsPage::position(SavedKeys::kLookSensitivity, 100), 1e-6);
    EXPECT_EQ(lookFigure->text, "100 %");
    EXPECT_EQ(invert->text, "Invert vertical look: Off");
    EXPECT_EQ(sound->text, "Sound: On");

    // The look slider dragged to its far end, the size slider a little past a third (a step of 5).
    look->value = 1;
    size->value = 0.37f;
    page->Slid();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kLookSensitivity.key), 300);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kControlSize.key), 95) << "75 + 0.37 of 55, to the nearest 5";
    EXPECT_EQ(lookFigure->text, "300 %");
    EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::kScopeSensitivity.key)) << "a slider the page lacks writes nothing";

    page->InvertLook();
    page->LeftHanded();
    page->Sound();
    frames();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kInvertLook.key), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kLeftHanded.key), 1);
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kSoundOn), "False") << "the menu's own sound switch";
    EXPECT_EQ(invert->text, "Invert vertical look: On");
    EXPECT_EQ(sound->text, "Sound: Off");
    page->InvertLook();
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kInvertLook.key), 0);

    page->Close();
    frames();
    EXPECT_FALSE(shown("Settings"));
}

TEST(SettingsPageSteps, PositionsAndValuesRoundTripOnWholeSteps) {
    for (const Setting* s : SavedKeys::kSettings)
        for (int v = s->min; s->max - s->min > 1 && v <= s->max; v += SettingsPage::kStep)  // the sliders' settings
            EXPECT_EQ(SettingsPage::valueAt(*s, SettingsPage::position(*s, v)), v) << s->key;
    EXPECT_EQ(SettingsPage::valueAt(SavedKeys::kControlOpacity, -3), 20);
    EXPECT_EQ(SettingsPage::valueAt(SavedKeys::kControlOpacity, 4), 100);
}

}  // namespace
}  // namespace hunt::test
