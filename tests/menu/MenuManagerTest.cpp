// The main menu controller: what every frame shows from the saved settings and the flags, its
// start, and its buttons.
#include <functional>

#include "MenuFixture.h"

using namespace hunt;
using hunt::test::MenuFixture;

namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

struct SavedSwitches {
    const char* sound;  // saved before the start; nullptr: missing
    const char* music;
    const char* soundAfter;
    const char* musicAfter;
    // The keys the start must write, in order. A value that is already valid is not written again.
    std::vector<std::string> writes;
};
void PrintTo(const SavedSwitches& c, std::ostream* os) {
    *os << "SoundOn " << (c.sound ? c.sound : "missing") << ", MusicOn " << (c.music ? c.music : "missing");
}
const SavedSwitches kSavedSwitchesTable[] = {
    {nullptr, nullptr, "True", "True", {"SoundOn", "MusicOn"}},
    {"True", "True", "True", "True", {}},
    {"False", "False", "False", "False", {}},
    {"False", "maybe", "False", "True", {"MusicOn"}},
    {"", "True", "True", "True", {"SoundOn"}},
    {"false", "FALSE", "True", "True", {"SoundOn", "MusicOn"}},  // only exactly "False" stays
};
struct MenuStartSwitches : MenuFixture, ::testing::WithParamInterface<SavedSwitches> {};

// Both saves happen whatever was stored, even when no key is written, so the count of saves and
// the list of writes are checked separately.
TEST_P(MenuStartSwitches, StartNormalisesBothSwitchesWithTwoSaves) {
    const SavedSwitches& c = GetParam();
    if (c.sound) prefs->setString("SoundOn", c.sound);
    if (c.music) prefs->setString("MusicOn", c.music);
    // The test's own setString calls are recorded as well, so they are dropped before the start
    // runs.
    writes.clear();
    buildMenu();
    frames(1);
    const auto what = ::testing::Message() << (c.sound ? c.sound : "missing") << "/" << (c.music ? c.music : "missing");
    EXPECT_EQ(prefs->getString("SoundOn"), c.soundAfter) << what;
    EXPECT_EQ(prefs->getString("MusicOn"), c.musicAfter) << what;
    EXPECT_EQ(writes, c.writes) << what;
    EXPECT_EQ(saves, 2) << what;
    frames(3);
    EXPECT_EQ(saves, 2) << what << ": frames save nothing";
}

INSTANTIATE_TEST_SUITE_P(MenuFixture, MenuStartSwitches, ::testing::ValuesIn(kSavedSwitchesTable));

// SceneSelection and Hunt are static and outlive a scene, so the start has to reset them. Without
// that the menu would open on the page the last scene left.
TEST_F(MenuFixture, StartResetsThePageAndStartsTheAdServiceLive) {
    MenuManager::SceneSelection = 1;  // as the hunt's next-level button leaves it
    MenuManager::Hunt = true;
    buildMenu();
    frames(1);
    EXPECT_EQ(MenuManager::SceneSelection, 0);
    EXPECT_FALSE(MenuManager::Hunt);
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_FALSE(shown("LevelSelection"));
    // LevelSelection is hidden while its child counts as shown, so shown() reads an object's own
    // switch and not its parents'.
    EXPECT_TRUE(shown("Buttons-scene"));
    EXPECT_FALSE(shown("HuntingStart"));
    EXPECT_EQ(ads, (std::vector<std::string>{"112233/live"}));
    EXPECT_EQ(menu->_Camera.get(), named("MenuCamera"));
    // The last jungle lock and the last snow button stand for the long row of fields that the
    // start fills by name.
    EXPECT_EQ(menu->JLock5.get(), named("JLock5"));
    EXPECT_EQ(menu->SL6.get(), named("SLevel6"));
}

// The steps build on each other, because a label keeps whatever a frame does not set. The odd
// values in the second step therefore expect the texts of the first, and size 33 stays once an
// "Off" has set it.
TEST_F(MenuFixture, LabelsFollowTheSavedSwitchesEveryFrame) {
    struct Step {
        const char* sound;
        const char* music;
        const char* soundText;
        Color soundColor;
        int soundFont;
        const char* musicText;
        Color musicColor;
        int musicFont;
    };
    // The labels start as "?" in white at size 20. An "Off" sets size 33, and "On" never resets it.
    const Step steps[] = {
        {"True", "True", "Sound On", kGreen, 20, "Music On", kGreen, 20},
        {"odd", "", "Sound On", kGreen, 20, "Music On", kGreen, 20},  // other values change nothing
        {"False", "True", "Sound Off", kRed, 33, "Music On", kGreen, 20},
        {"True", "False", "Sound On", kGreen, 33, "Music Off", kRed, 33},
        {"True", "True", "Sound On", kGreen, 33, "Music On", kGreen, 33},
    };
    buildMenu();
    // The start would turn odd values into "True". It runs first so that the values written in the
    // loop reach the per-frame code unchanged.
    frames(1);
    for (const Step& s : steps) {
        prefs->setString("SoundOn", s.sound);
        prefs->setString("MusicOn", s.music);
        frames(1);
        const auto what = ::testing::Message() << s.sound << "/" << s.music;
        EXPECT_EQ(soundLabel->text, s.soundText) << what;
        EXPECT_EQ(soundLabel->color, s.soundColor) << what;
        EXPECT_EQ(soundLabel->fontSize, s.soundFont) << what;
        EXPECT_EQ(musicLabel->text, s.musicText) << what;
        EXPECT_EQ(musicLabel->color, s.musicColor) << what;
        EXPECT_EQ(musicLabel->fontSize, s.musicFont) << what;
    }
}

// In the test above, an odd value could pass if "Sound On" were simply written again. Here the
// label is put back to "?" and white after the start, so any write would show.
TEST_F(MenuFixture, AnOddSavedValueLeavesFreshLabelsAlone) {
    buildMenu();
    frames(1);  // start: both "True"
    soundLabel->text = "?";
    soundLabel->color = kWhite;
    prefs->setString("SoundOn", "maybe");
    frames(2);
    EXPECT_EQ(soundLabel->text, "?");
    EXPECT_EQ(soundLabel->color, kWhite);
}

// The pages are 0 for the main menu, 1 for the level selection and 3 for the quit page.
struct PageCase {
    int page;
    const char* musicOn;
    bool mutedBefore;
    bool mainMenu, levelSelection, escape;
    bool muted;
};
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << "page " << c.page << ", MusicOn " << (c.musicOn ? c.musicOn : "missing") << (c.mutedBefore ? ", muted before" : "");
}
// Where the music should change, mutedBefore is the opposite of the expected result, so a frame
// that does nothing fails. In the two "odd" rows both are equal, because there the mute must be
// left alone, even on the quit page.
const PageCase kPageCaseTable[] = {
    {0, "True", true, true, false, false, false},
    {0, "False", false, true, false, false, true},
    {0, "odd", true, true, false, false, true},  // an odd value leaves the music as it is
    {1, "True", true, false, true, false, false},
    {1, "False", false, false, true, false, true},
    {3, "True", false, false, false, true, true},  // the quit page mutes the music
    {3, "False", false, false, false, true, true},
    {3, "odd", false, false, false, true, false},
};
struct MenuPage : MenuFixture, ::testing::WithParamInterface<PageCase> {};

TEST_P(MenuPage, PanelsAndMusicFollowTheMenuPage) {
    const PageCase& c = GetParam();
    buildMenu();
    frames(1);
    // Set after the first frame, since the start would replace "odd" with "True".
    prefs->setString("MusicOn", c.musicOn);
    music->mute = c.mutedBefore;
    // Switched off to show that a frame turns the camera object back on, whichever of these pages
    // is open.
    named("MenuCamera")->setActive(false);
    MenuManager::SceneSelection = c.page;
    frames(1);
    const auto what = ::testing::Message() << "page " << c.page << ", music " << c.musicOn;
    EXPECT_EQ(shown("MainMenu"), c.mainMenu) << what;
    EXPECT_EQ(shown("LevelSelection"), c.levelSelection) << what;
    EXPECT_EQ(shown("Escape"), c.escape) << what;
    EXPECT_TRUE(shown("MenuCamera")) << what;
    EXPECT_EQ(music->mute, c.muted) << what;
}

INSTANTIATE_TEST_SUITE_P(MenuFixture, MenuPage, ::testing::ValuesIn(kPageCaseTable));

// Page 2 belongs to no panel. MainMenu and Escape are set opposite to what page 0 left, so a frame
// that fell back to the main menu would be noticed.
TEST_F(MenuFixture, AnUnknownPageChangesNoPanel) {
    buildMenu();
    frames(1);
    MenuManager::SceneSelection = 2;
    named("MainMenu")->setActive(false);
    named("Escape")->setActive(true);
    frames(2);
    EXPECT_FALSE(shown("MainMenu"));
    EXPECT_TRUE(shown("Escape"));
    EXPECT_FALSE(shown("LevelSelection"));
}

struct UnlockCase {
    int area;
    const char* key;  // of level 3 in that area
    // As -1 stands for a missing key, a stored -1 cannot be a case in this table.
    int value;        // -1: missing
    bool open;
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.key << " = " << c.value;
}
// Only exactly 1 opens a level; 2, 0, a negative number and a missing key all keep it locked.
// Areas 2 to 4 show that each reads the key with its own letter.
const UnlockCase kUnlockCaseTable[] = {
    {1, "JL3", 1, true}, {1, "JL3", 2, false}, {1, "JL3", -1, false}, {1, "JL3", 0, false},
    {2, "DL3", 1, true}, {3, "ML3", 1, true},  {4, "SL3", 1, true},   {4, "SL3", -5, false},
};
struct MenuUnlock : MenuFixture, ::testing::WithParamInterface<UnlockCase> {};

// The page stays on the main menu throughout, so the area panels follow SwapeLevels even while
// LevelSelection is hidden.
TEST_P(MenuUnlock, ButtonsAndLocksFollowTheUnlockKeys) {
    const UnlockCase& c = GetParam();
    buildMenu();
    if (c.value != -1) prefs->setInt(c.key, c.value);
    frames(1);
    menu->SwapeLevels = c.area;
    frames(1);
    const auto what = ::testing::Message() << c.key << " = " << c.value;
    const char* panels[] = {"Jungle-Levels", "Desert-Levels", "Mountain-Levels", "Snow-Levels"};
    for (int a = 1; a <= 4; ++a) EXPECT_EQ(shown(panels[a - 1]), a == c.area) << what << ", panel " << a;
    const std::string letter = LevelCatalogue::letter(static_cast<Environment>(c.area));
    EXPECT_EQ(shown(letter + "Level3"), c.open) << what;
    // Lock numbers run one behind the levels: Lock2 covers level 3, so exactly one of the two is
    // shown.
    EXPECT_EQ(shown(letter + "Lock2"), !c.open) << what;
    for (int k : {2, 4, 5, 6}) {  // the others stay locked
        EXPECT_FALSE(shown(letter + "Level" + std::to_string(k))) << what << ", level " << k;
        EXPECT_TRUE(shown(letter + "Lock" + std::to_string(k - 1))) << what << ", lock " << k - 1;
    }
    EXPECT_TRUE(shown(letter + "Level1")) << what << ": level 1 is never switched";
}

INSTANTIATE_TEST_SUITE_P(MenuFixture, MenuUnlock, ::testing::ValuesIn(kUnlockCaseTable));

// Level 6 opens while level 5 stays locked, so a level depends on its own key and not on the one
// before it.
TEST_F(MenuFixture, TheSixthMountainLevelOpensByItsOwnKey) {
    buildMenu();
    prefs->setInt("ML6", 1);
    prefs->setInt("JL6", 1);
    frames(1);
    menu->SwapeLevels = 3;
    frames(1);
    EXPECT_TRUE(shown("MLevel6"));
    EXPECT_FALSE(shown("MLock5"));
    EXPECT_FALSE(shown("MLevel5"));
}

// A frame with Escape down sets page 3, so No only lasts until the next frame while the key is
// held. The page is read straight after No as well, to tell the handler's work from the frame's.
TEST_F(MenuFixture, EscapeHeldKeepsTheQuitPageAndNoReopensItWhileHeld) {
    buildMenu();
    frames(1);
    holdEscape(true);
    frames(3);
    EXPECT_EQ(MenuManager::SceneSelection, 3);
    EXPECT_TRUE(shown("Escape"));
    menu->No();
    EXPECT_EQ(MenuManager::SceneSelection, 0);
    frames(1);
    EXPECT_EQ(MenuManager::SceneSelection, 3) << "still held: the quit page is back";
    EXPECT_TRUE(shown("Escape"));
    holdEscape(false);
    frames(1);
    // Releasing the key does not leave the quit page by itself; No is still needed, and the frame
    // after it switches the panels.
    menu->No();
    frames(1);
    EXPECT_EQ(MenuManager::SceneSelection, 0);
    EXPECT_FALSE(shown("Escape"));
    EXPECT_TRUE(shown("MainMenu"));
}

// The first frame on the level selection sets SwapeLevels to 1, once. The start and No arm this
// jump; after it, the player's choice of area holds, even through BackMenu and Play.
TEST_F(MenuFixture, TheLevelSelectionOpensOnJungleOnceAfterStartAndAfterNo) {
    buildMenu();
    menu->SwapeLevels = 3;  // the designer's value
    frames(1);
    EXPECT_EQ(menu->SwapeLevels, 3) << "the main menu leaves it";
    menu->Play();
    frames(1);
    EXPECT_EQ(menu->SwapeLevels, 1);
    // togle is 2 once the jump has been made.
    EXPECT_EQ(menu->togle, 2);
    menu->SnowLevels();
    frames(1);
    EXPECT_EQ(menu->SwapeLevels, 4) << "forced only once";
    menu->BackMenu();
    frames(1);
    menu->Play();
    frames(1);
    EXPECT_EQ(menu->SwapeLevels, 4) << "BackMenu does not re-arm it";
    menu->No();
    frames(1);
    menu->Play();
    frames(1);
    EXPECT_EQ(menu->SwapeLevels, 1) << "No does";
    EXPECT_TRUE(shown("Jungle-Levels"));
    EXPECT_FALSE(shown("Snow-Levels"));
}

// The result is one step up or down, held within 1 to 4. Values outside are pulled in: from 5
// NextLevel gives 4, and from 0 PrevLevel gives 1. The four area buttons ignore the old value.
TEST_F(MenuFixture, AreaButtonsAndTheirBounds) {
    struct Case {
        int from;
        void (MenuManager::*handler)();
        // Kept beside the pointer because a pointer to a member function does not print its name.
        const char* name;
        int to;
    };
    const Case cases[] = {
        {1, &MenuManager::NextLevel, "NextLevel", 2},   {4, &MenuManager::NextLevel, "NextLevel", 4},
        {5, &MenuManager::NextLevel, "NextLevel", 4},   {0, &MenuManager::NextLevel, "NextLevel", 1},
        {1, &MenuManager::PrevLevel, "PrevLevel", 1},   {3, &MenuManager::PrevLevel, "PrevLevel", 2},
        {5, &MenuManager::PrevLevel, "PrevLevel", 4},   {0, &MenuManager::PrevLevel, "PrevLevel", 1},
        {4, &MenuManager::JungleLevels, "JungleLevels", 1}, {1, &MenuManager::DesertLevels, "DesertLevels", 2},
        {5, &MenuManager::MountainLevels, "MountainLevels", 3}, {1, &MenuManager::SnowLevels, "SnowLevels", 4},
    };
    buildMenu();
    for (const Case& c : cases) {
        menu->SwapeLevels = c.from;
        std::invoke(c.handler, *menu);
        EXPECT_EQ(menu->SwapeLevels, c.to) << c.name << " from " << c.from;
    }
}

TEST_F(MenuFixture, BackFromHuntStillsTheAreaPanels) {
    buildMenu();
    frames(1);
    menu->Play();
    // Without this frame the one-time jump to Jungle would still be due and would override the
    // choice of Desert below.
    frames(1);  // the first level selection since start shows Jungle
    menu->DesertLevels();
    menu->GorForHunt();
    frames(1);
    EXPECT_FALSE(shown("Buttons-scene"));
    EXPECT_TRUE(shown("HuntingStart"));
    menu->BackFromHunt();
    // Read before any frame runs, so these results come from BackFromHunt itself.
    EXPECT_FALSE(shown("GoHunting"));
    EXPECT_FALSE(shown("HuntingStart")) << "hidden at once";
    EXPECT_FALSE(MenuManager::Hunt);
    // 5 is outside the four areas, so frames no longer touch the panels, buttons and locks.
    EXPECT_EQ(menu->SwapeLevels, 5);
    // With no area the panels keep what they showed, even when the saved progress changes.
    prefs->setInt("DL2", 1);
    // With Desert active a frame would hide this panel and show DLevel2. Both staying as they are
    // proves that the refresh has stopped.
    named("Snow-Levels")->setActive(true);
    frames(2);
    EXPECT_TRUE(shown("Desert-Levels"));
    EXPECT_TRUE(shown("Snow-Levels"));
    EXPECT_FALSE(shown("DLevel2"));
    // This pair follows the Hunt flag and not the area, so it still changes while the area panels
    // stand still.
    EXPECT_TRUE(shown("Buttons-scene"));
    menu->DesertLevels();
    frames(1);
    EXPECT_TRUE(shown("DLevel2")) << "choosing an area brings them back to life";
    EXPECT_FALSE(shown("Snow-Levels"));
}

// Unlike the start, the switches do not repair an odd value: "maybe" and an empty string stay as
// they are and nothing is saved.
TEST_F(MenuFixture, SwitchesFlipOnlyTrueAndFalseAndSaveEachFlip) {
    struct Case {
        const char* before;
        const char* after;
        int saves;
    };
    const Case cases[] = {{"True", "False", 1}, {"False", "True", 1}, {"maybe", "maybe", 0}, {"", "", 0}};
    buildMenu();
    frames(1);
    for (const Case& c : cases) {
        for (const char* key : {"MusicOn", "SoundOn"}) {
            prefs->setString(key, c.before);
            // The start has already saved twice, so only the difference is compared.
            const int before = saves;
            if (std::string(key) == "MusicOn")
                menu->Music();
            else
                menu->Sound();
            EXPECT_EQ(prefs->getString(key), c.after) << key << " from '" << c.before << "'";
            EXPECT_EQ(saves - before, c.saves) << key << " from '" << c.before << "'";
        }
    }
}

TEST_F(MenuFixture, LinksShowroomAndQuit) {
    buildMenu();
    frames(1);
    menu->OnPP();
    menu->more();
    menu->StoreApps();
    // The whole list is compared, so the order and the number of opened links count too. In the
    // developer name a space becomes %20 and the ampersand %26; left bare, the ampersand would end
    // the id parameter.
    EXPECT_EQ(urls, (std::vector<std::string>{"https://example.org/privacy",
                                              "https://play.google.com/store/apps/developer?id=Hunt%20Games%20%26%20Co",
                                              "https://play.google.com/store/apps/details?id=com.hunt.game"}));
    menu->GunShow();
    EXPECT_EQ(engine->pendingScene(), 3);
    // Checked before Yes, so the request below can only come from that button.
    EXPECT_FALSE(engine->quitRequested());
    menu->Yes();
    EXPECT_TRUE(engine->quitRequested());
}
