// The classic title: switch normalisation, the sound and music switches, the store link, play and
// the quit dialog on Escape.
#include <gtest/gtest.h>

#include "classic/MainManu.h"
#include "classic/ClassicFixture.h"
#include "progress/SettingsPage.h"
#include "support/ScreenScale.h"

namespace hunt::test {
namespace {

// Checks the title screen by building it as scene 0 and driving it through frames, taps and
// Escape. SetUp only stores a build function; `title`, `settings` and `music` are filled when a
// test calls load(0), so a test loads before it touches them. After that a tap aims at one of the
// title's own rectangles, and the outcome is read from what was drawn, the stored switches, the
// pending scene, the opened links or the quit count. A frame has to run between a tap and a check
// of what is drawn, since drawing shows the state of the latest frame.
struct Title : ClassicFixture {
    MainManu* title = nullptr;
    SettingsPage* settings = nullptr;
    AudioSource* music = nullptr;

    void SetUp() override {
        ClassicFixture::SetUp();
        build = [this](int index) {
            // Other scenes stay empty: play asks for scene 1, and the tests look only at that
            // request.
            if (index != 0) return;
            GameObject* o = make("MainMenu");
            title = o->addComponent<MainManu>();
            music = o->addComponent<AudioSource>();
            title->BackGroundTex = "bg.png";
            title->BackGroundR = {0, 0, 1280, 800};
            title->titleText = "title.png";
            title->titleR = {340, 60, 600, 150};
            title->playStyle = {"play.png", "play_down.png"};
            title->playR = {540, 330, 200, 90};
            title->soundOnStyle = {"sound_on.png", ""};
            title->soundOffStyle = {"sound_off.png", ""};
            // On and off share one rectangle, so a switch stays in its place when its picture
            // changes.
            title->soundOnR = title->soundOffR = {440, 470, 120, 90};
            title->musicOnStyle = {"music_on.png", ""};
            title->musicOffStyle = {"music_off.png", ""};
            title->musicOnR = title->musicOffR = {720, 470, 120, 90};
            title->moreStyle = {"more.png", ""};
            title->moreR = {560, 620, 160, 70};
            title->settingsStyle = {"settings.png", ""};
            title->settingsR = {1060, 30, 190, 70};
            title->helpStyle = {"help.png", ""};
            title->helpR = {30, 30, 160, 70};
            title->helppanelText = "help_panel.png";
            title->helppanelR = {290, 120, 700, 520};
            title->helpBackStyle = {"ok.png", ""};
            title->helpBackR = {560, 660, 160, 70};
            // The component sits on the holder and the page it shows is a child, so the page can
            // be hidden while its component's object stays as it is.
            GameObject* holder = make("SettingsPage");
            settings = holder->addComponent<SettingsPage>();
            settings->page = make("Settings", holder);
            title->settings = settings;
            title->EscapeBGText = "quit.png";
            title->EscapeR = {390, 230, 500, 340};
            title->YesStyel = {"yes.png", ""};
            // Yes and no lie partly over the sound and music switches: yes covers x 450 to 610 and
            // y 440 to 520, the sound switch starts at x 440, y 470. The title's own buttons
            // therefore must not be live while the dialog is open.
            title->yesR = {450, 440, 160, 80};
            title->noStyle = {"no.png", ""};
            title->noR = {670, 440, 160, 80};
        };
    }
};

// One case of switch normalisation: the text found in the saved settings and the text expected
// once the title has started.
struct StoredSwitch {
    const char* stored;  // nullptr: never written
    const char* after;
};
// GoogleTest prints the case through this when a test fails. The null check is needed because
// streaming a null `const char*` is undefined.
void PrintTo(const StoredSwitch& c, std::ostream* os) {
    *os << (c.stored ? c.stored : "missing");
}
struct TitleSwitches : Title, ::testing::WithParamInterface<StoredSwitch> {};

// Only the exact texts "True" and "False" survive. Anything else counts as on, even "false" in
// lower case, which ends as "True". Both keys get the same stored text, so one case covers both
// switches.
TEST_P(TitleSwitches, StartTurnsEverySavedSwitchIntoTrueOrFalseAndSavesTwice) {
    const StoredSwitch c = GetParam();
    for (const char* key : {"SoundOn", "MusicOn"}) {
        if (c.stored) PlayerPrefs::SetString(key, c.stored);
    }
    // Clears the count so that only the saves made by the title's start are compared. Two are
    // expected even when the stored text was already valid.
    saves = 0;
    load(0);
    frames();
    EXPECT_EQ(PlayerPrefs::GetString("SoundOn"), c.after) << (c.stored ? c.stored : "missing");
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), c.after) << (c.stored ? c.stored : "missing");
    EXPECT_EQ(saves, 2);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleSwitches,
                         ::testing::Values(StoredSwitch{nullptr, "True"}, StoredSwitch{"True", "True"}, StoredSwitch{"False", "False"},
                                           StoredSwitch{"false", "True"}, StoredSwitch{"", "True"}, StoredSwitch{"Off", "True"}));

TEST_F(Title, EachSwitchShowsItsStateStoresTheOtherAndTheMusicFollowsNextFrame) {
    load(0);
    frames();
    EXPECT_TRUE(drew("sound_on.png"));
    EXPECT_TRUE(drew("music_on.png"));
    EXPECT_TRUE(music->enabled);
    // The title's start has saved already, so the count restarts here and the tap alone must
    // account for one save.
    saves = 0;
    tap(title->musicOnR);
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), "False");
    EXPECT_EQ(saves, 1);
    // The stored text changes with the tap; the picture and the music source are checked only
    // after further frames.
    frames();
    EXPECT_TRUE(drew("music_off.png"));
    EXPECT_FALSE(drew("music_on.png"));
    EXPECT_FALSE(music->enabled);
    tap(title->soundOnR);
    EXPECT_EQ(PlayerPrefs::GetString("SoundOn"), "False");
    frames();
    EXPECT_TRUE(drew("sound_off.png"));
    // Both switches are off now, so these taps turn them on again and show that each switch works
    // in both directions.
    tap(title->soundOffR);
    tap(title->musicOffR);
    EXPECT_EQ(PlayerPrefs::GetString("SoundOn"), "True");
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), "True");
    frames();
    EXPECT_TRUE(music->enabled);
}

TEST_F(Title, PlayOpensTheLevelSelectAndTheLinkTheDeveloperPage) {
    load(0);
    frames();
    tap(title->moreR);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "https://play.google.com/store/apps/developer?id=Hunt%20Games");
    // Checked before another frame runs, while the scene change is still only a request.
    tap(title->playR);
    EXPECT_EQ(engine->pendingScene(), 1);
}

// The help button opens the help panel over the background alone, with nothing but its own
// button to press; that button closes it again.
TEST_F(Title, HelpIsDrawnOverTheBackgroundAndItsButtonClosesIt) {
    load(0);
    frames();
    EXPECT_TRUE(drew("help.png"));
    EXPECT_FALSE(drew("help_panel.png"));
    tap(title->helpR);
    EXPECT_TRUE(title->ishelp);
    frames();
    EXPECT_TRUE(drew("bg.png"));
    EXPECT_TRUE(drew("help_panel.png"));
    EXPECT_FALSE(drew("title.png"));
    EXPECT_EQ(buttonsDrawn(), 1);
    // Play's rectangle lies inside the help panel and apart from the help's own button, so this
    // tap can reach nothing if the title's buttons are really gone. A pending scene of -1 means
    // that no change was requested.
    tap(title->playR);
    EXPECT_EQ(engine->pendingScene(), -1) << "play is not there under the help";
    tap(title->helpBackR);
    EXPECT_FALSE(title->ishelp);
    frames();
    EXPECT_TRUE(drew("play.png"));
    EXPECT_FALSE(drew("help_panel.png"));
}

// The settings button opens the shared settings page; while it is open the title draws only its
// background and title, so no title button answers a tap meant for the page.
TEST_F(Title, SettingsOpenThePageOverTheBackgroundAndTitleOnly) {
    load(0);
    frames();
    EXPECT_TRUE(drew("settings.png"));
    tap(title->settingsR);
    EXPECT_TRUE(settings->isOpen);
    frames();
    EXPECT_TRUE(shown("Settings"));
    EXPECT_TRUE(drew("bg.png"));
    EXPECT_TRUE(drew("title.png"));
    // The page built here has no buttons of its own, so a count of zero shows that the title draws
    // none either.
    EXPECT_EQ(buttonsDrawn(), 0);
    tap(title->playR);
    EXPECT_EQ(engine->pendingScene(), -1) << "play is not there under the page";
    settings->Close();
    frames();
    EXPECT_TRUE(drew("play.png"));
}

TEST_F(Title, EscapeOpensTheQuitDialogOverTheBackgroundOnlyAndEscapeAgainClosesIt) {
    load(0);
    frames();
    pressEscape();
    EXPECT_TRUE(title->isEscapeClicked);
    // The dialog stops game time while it is open.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(music->enabled) << "the dialog ends every frame with the music off";
    EXPECT_TRUE(drew("bg.png"));
    EXPECT_TRUE(drew("quit.png"));
    EXPECT_FALSE(drew("title.png"));
    EXPECT_FALSE(drew("play.png"));
    // These two are yes and no; one more would mean that a title button is still live behind the
    // dialog.
    EXPECT_EQ(buttonsDrawn(), 2);
    tap(title->playR);
    EXPECT_EQ(engine->pendingScene(), -1) << "play is not there behind the dialog";
    pressEscape();
    EXPECT_FALSE(title->isEscapeClicked);
    EXPECT_TRUE(drew("play.png"));
    EXPECT_TRUE(drew("title.png"));
}

TEST_F(Title, TheDialogsNoReloadsTheTitleAndYesQuits) {
    load(0);
    frames();
    pressEscape();
    tap(title->noR);
    // No does not just close the dialog, as a second Escape does: it requests scene 0 again.
    EXPECT_EQ(engine->pendingScene(), 0);
    EXPECT_EQ(quits, 0);
    // These frames carry out the reload. The scene is built anew and `title` points to the new
    // component with its dialog closed, so the next Escape opens the dialog instead of closing it.
    frames();
    pressEscape();
    tap(title->yesR);
    EXPECT_EQ(quits, 1);
}

struct TitleOnScreen : Title, ::testing::WithParamInterface<ScreenScale> {};

// The reference layout is 1280 by 800, and each axis has its own factor. At 1920 by 1080 these are
// 1.5 and 1.35, so play's {540, 330, 200, 90} is drawn at {810, 445.5, 300, 121.5}.
TEST_P(TitleOnScreen, EveryRectangleScalesWithTheScreenOnEachAxisAlone) {
    const ScreenScale c = GetParam();
    gui->setScreenSize(c.width, c.height);
    load(0);
    frames();
    // Listed in the order the title draws them, because the loop pairs entry i with draw i. A new
    // or moved element on the title has to be entered here at the same place. The on rectangles
    // are used since both switches start on.
    const Rect reference[] = {title->BackGroundR, title->titleR, title->helpR, title->settingsR, title->playR, title->soundOnR, title->musicOnR, title->moreR};
    ASSERT_EQ(gui->drawList().size(), std::size(reference)) << c.width << "x" << c.height;
    for (size_t i = 0; i < std::size(reference); ++i) {
        const Rect& got = gui->drawList()[i].rect;
        const Rect& r = reference[i];
        EXPECT_FLOAT_EQ(got.x, r.x * c.sx) << i;
        EXPECT_FLOAT_EQ(got.y, r.y * c.sy) << i;
        EXPECT_FLOAT_EQ(got.width, r.width * c.sx) << i;
        EXPECT_FLOAT_EQ(got.height, r.height * c.sy) << i;
        EXPECT_EQ(gui->drawList()[i].depth, 0);
    }
    // This tap takes screen coordinates, so the point 5 units inside play is scaled first. At 1920
    // by 1080 it is (817.5, 452.25), which lies outside the unscaled rectangle that ends at x 740.
    tap(c.sx * (title->playR.x + 5), c.sy * (title->playR.y + 5));
    EXPECT_EQ(engine->pendingScene(), 1) << "presses land in the scaled rectangle";
}

INSTANTIATE_TEST_SUITE_P(Title, TitleOnScreen,
                         ::testing::Values(ScreenScale{1280, 800, 1, 1}, ScreenScale{2560, 1600, 2, 2}, ScreenScale{640, 800, 0.5f, 1},
                                           ScreenScale{1920, 1080, 1.5f, 1.35f}),
                         screenName);

}  // namespace
}  // namespace hunt::test
