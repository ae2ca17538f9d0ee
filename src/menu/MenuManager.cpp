/*
 * Runs the menu scene from a few flags: most button handlers only set SceneSelection, Hunt,
 * SwapeLevels or a saved switch, and update turns those values into visible objects. start resets
 * the static flags and looks up the scene objects that update then switches. Within a frame the
 * Escape key is read first, then the page is applied, then the hunt panel, and the area's buttons
 * and locks come last. Two tables of member pointers let loops over area and level reach the
 * individually named fields.
 */
#include "menu/MenuManager.h"

#include <algorithm>
#include <string>

#include "platform/ads/Advertisement.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/BuildSettings.h"
#include "platform/input/Input.h"
#include "platform/net/Url.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "progress/AreaTable.h"
#include "progress/LevelCatalogue.h"
#include "progress/SavedKeys.h"
#include "progress/SettingsPage.h"

namespace hunt {

int32_t MenuManager::SceneSelection = 0;
bool MenuManager::Hunt = false;

namespace {

using M = MenuManager;

// The level buttons (levels 1 to 6) and the locks (over levels 2 to 6) of the four areas.
constexpr ObjectRef M::*kButtons[4][6] = {
    {&M::JL1, &M::JL2, &M::JL3, &M::JL4, &M::JL5, &M::JL6},
    {&M::DL1, &M::DL2, &M::DL3, &M::DL4, &M::DL5, &M::DL6},
    {&M::ML1, &M::ML2, &M::ML3, &M::ML4, &M::ML5, &M::ML6},
    {&M::SL1, &M::SL2, &M::SL3, &M::SL4, &M::SL5, &M::SL6},
};
// Level 1 has no lock, so the column for level k is k - 2 while the number in the scene name is k
// - 1. For level 4 of the first area that gives column 2, which is JLock3.
constexpr ObjectRef M::*kLocks[4][5] = {
    {&M::JLock1, &M::JLock2, &M::JLock3, &M::JLock4, &M::JLock5},
    {&M::DLock1, &M::DLock2, &M::DLock3, &M::DLock4, &M::DLock5},
    {&M::MLock1, &M::MLock2, &M::MLock3, &M::MLock4, &M::MLock5},
    {&M::SLock1, &M::SLock2, &M::SLock3, &M::SLock4, &M::SLock5},
};

// The level-button panels of the four areas, each named "<area name>-Levels".
constexpr ObjectRef M::*kLevelPanels[4] = {&M::JungleLevel, &M::DesertLevel, &M::MountainLevel, &M::SnowLevel};
std::string levelPanelName(const AreaInfo& area) { return std::string(area.name) + "-Levels"; }

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr int kOffFontSize = 33;

// The scene name of a lock: area letter, "Lock", 1 to 5 (the lock over level k is number k - 1).
std::string lockName(Environment area, int k) {
    return std::string(LevelCatalogue::letter(area)) + "Lock" + std::to_string(k - 1);
}

// An empty reference is skipped, so update can run with designer fields left unset or objects not
// found.
void setActive(const ObjectRef& o, bool active) {
    if (GameObject* g = o.get()) g->setActive(active);
}

// A saved value that is neither on nor off leaves the label as it stands.
void showSwitch(UILabel* label, const char* key, const char* onText, const char* offText) {
    if (!label) return;
    if (SavedKeys::isOn(key)) {
        label->text = onText;
        label->color = kGreen;
    } else if (SavedKeys::isOff(key)) {
        label->color = kRed;
        label->text = offText;
        label->fontSize = kOffFontSize;
    }
}

}  // namespace

void MenuManager::reflect(Reflect<MenuManager>& r) {
    r.staticField("SceneSelection", &MenuManager::SceneSelection).staticField("Hunt", &MenuManager::Hunt);
    r.field("SoundsLabel", &M::SoundsLabel)
        .field("MusicLabel", &M::MusicLabel)
        .field("Menu", &M::Menu)
        .field("LevelS", &M::LevelS)
        .field("JungleLevel", &M::JungleLevel)
        .field("DesertLevel", &M::DesertLevel)
        .field("MountainLevel", &M::MountainLevel)
        .field("SnowLevel", &M::SnowLevel)
        .field("_Camera", &M::_Camera)
        .field("SceneButtons", &M::SceneButtons)
        .field("HuntStart", &M::HuntStart)
        .field("Escaped", &M::Escaped)
        .field("Help", &M::Help)
        .field("Settings", &M::Settings);
    // Field names are assembled from the area letter and the level: for k = 3 the button's name
    // ends in L3 and the lock's in Lock2. The row index a is zero-based while Environment starts
    // at 1.
    for (int a = 0; a < 4; ++a) {
        const auto area = static_cast<Environment>(a + 1);
        const std::string letter = LevelCatalogue::letter(area);
        for (int k = 1; k <= 6; ++k) r.field(letter + "L" + std::to_string(k), kButtons[a][k - 1]);
        for (int k = 2; k <= 6; ++k) r.field(lockName(area, k), kLocks[a][k - 2]);
    }
    r.field("SwapeLevels", &M::SwapeLevels).field("GoForHuntButton", &M::GoForHuntButton).field("togle", &M::togle);
    r.handler("Play", &M::Play)
        .handler("HowToPlay", &M::HowToPlay)
        .handler("BackMenu", &M::BackMenu)
        .handler("JungleLevels", &M::JungleLevels)
        .handler("DesertLevels", &M::DesertLevels)
        .handler("MountainLevels", &M::MountainLevels)
        .handler("SnowLevels", &M::SnowLevels)
        .handler("NextLevel", &M::NextLevel)
        .handler("PrevLevel", &M::PrevLevel)
        .handler("GorForHunt", &M::GorForHunt)
        .handler("BackFromHunt", &M::BackFromHunt)
        .handler("GunShow", &M::GunShow)
        .handler("OnPP", &M::OnPP)
        .handler("more", &M::more)
        .handler("StoreApps", &M::StoreApps)
        .handler("Yes", &M::Yes)
        .handler("No", &M::No)
        .handler("Music", &M::Music)
        .handler("Sound", &M::Sound);
    // From here on the list mirrors the lookups by name and tag in start, so a lookup added there
    // needs its entry here as well.
    for (const char* name : {"Escape", "MainMenu", "LevelSelection", "Buttons-scene", "HuntingStart"}) r.requireObject(name);
    for (const AreaInfo& area : AreaTable::all()) r.requireObject(levelPanelName(area));
    r.requireTag("menuCam");
    for (int a = 1; a <= 4; ++a) {
        const auto area = static_cast<Environment>(a);
        for (int k = 1; k <= 6; ++k) r.requireObject(LevelCatalogue::at(area, k)->launchHandler);
        for (int k = 2; k <= 6; ++k) r.requireObject(lockName(area, k));
    }
}

// Returns the address of the member itself, which lets start assign through it and update read
// through it with the same one-based numbers. Out-of-range arguments give null, and the callers in
// this class dereference without checking, so they must stay within 1 to 4 and 1 to 6.
ObjectRef* MenuManager::levelButton(int area, int k) {
    if (area < 1 || area > 4 || k < 1 || k > 6) return nullptr;
    return &(this->*kButtons[area - 1][k - 1]);
}

ObjectRef* MenuManager::levelLock(int area, int k) {
    if (area < 1 || area > 4 || k < 2 || k > 6) return nullptr;
    return &(this->*kLocks[area - 1][k - 2]);
}

void MenuManager::start() {
    // Both flags are static and survive a scene load; without this reset the menu would reopen on
    // the page or hunt panel it was left on.
    Hunt = false;
    SceneSelection = 0;
    // The menu never shows an ad itself; the hunt asks the service started here.
    Advertisement::initialize(BuildSettings::get("adsGameId"), false);
    SavedKeys::normaliseSwitches();
    togle = 1;

    Escaped = GameObject::find("Escape");
    Menu = GameObject::find("MainMenu");
    LevelS = GameObject::find("LevelSelection");
    SceneButtons = GameObject::find("Buttons-scene");
    // Panels are stored by the area's own number, not by its position in the table, so the order
    // of AreaTable does not matter here.
    for (const AreaInfo& area : AreaTable::all()) this->*kLevelPanels[area.value() - 1] = GameObject::find(levelPanelName(area));
    HuntStart = GameObject::find("HuntingStart");
    _Camera = GameObject::findWithTag("menuCam");
    for (int a = 1; a <= 4; ++a) {
        const auto area = static_cast<Environment>(a);
        for (int k = 1; k <= 6; ++k) *levelButton(a, k) = GameObject::find(LevelCatalogue::at(area, k)->launchHandler);
        for (int k = 2; k <= 6; ++k) *levelLock(a, k) = GameObject::find(lockName(area, k));
    }
    music_ = gameObject()->getComponent<AudioSource>();
}

// Applied each frame on pages 0, 1 and 4, which is also how the music comes back after the quit
// page has muted it.
void MenuManager::applyMusic() {
    AudioSource* music = music_.get();
    if (!music) return;
    if (SavedKeys::isOn(SavedKeys::kMusicOn))
        music->mute = false;
    else if (SavedKeys::isOff(SavedKeys::kMusicOn))
        music->mute = true;
}

void MenuManager::update() {
    showSwitch(SoundsLabel.get(), SavedKeys::kSoundOn, "Sound On", "Sound Off");
    showSwitch(MusicLabel.get(), SavedKeys::kMusicOn, "Music On", "Music Off");

    // Held, not only pressed: the quit page stays while Escape is down, even right after No.
    if (Input::getKey("Escape")) SceneSelection = 3;

    // Kept outside the switch so that every page other than 4 hides the help, including values
    // with no case of their own.
    setActive(Help, SceneSelection == 4);
    switch (SceneSelection) {
        case 0:
            applyMusic();
            setActive(LevelS, false);
            setActive(Menu, !(Settings && Settings->isOpen));
            setActive(_Camera, true);
            setActive(Escaped, false);
            break;
        case 1:
            applyMusic();
            // Only the first frame of the level selection forces Jungle; after that togle is 2 and
            // the player's choice stands. Choosing Desert, then BackMenu and Play, still shows
            // Desert, whereas No sets togle back to 1 and the next visit starts at Jungle.
            if (togle == 1) {
                SwapeLevels = 1;
                togle = 2;
            }
            setActive(LevelS, true);
            setActive(Menu, false);
            setActive(_Camera, true);
            setActive(Escaped, false);
            break;
        case 3: {
            // The quit page is silent even when the switch is on; a switch that has not been set
            // leaves the mute alone.
            if (SavedKeys::isSet(SavedKeys::kMusicOn) && music_) music_->mute = true;
            // Page 0 keeps the main menu hidden while the settings page is open, so leaving it
            // open here would bring No back to a hidden main menu.
            if (SettingsPage* page = Settings.get(); page && page->isOpen) page->Close();
            setActive(Menu, false);
            setActive(_Camera, true);
            setActive(LevelS, false);
            setActive(Escaped, true);
            break;
        }
        case 4:
            applyMusic();
            setActive(Menu, false);
            setActive(LevelS, false);
            setActive(_Camera, true);
            setActive(Escaped, false);
            break;
        default:
            break;
    }

    setActive(SceneButtons, !Hunt);
    setActive(HuntStart, Hunt);

    // Must stay ahead of the lines below: with SwapeLevels at 5, levelButton would return null and
    // be dereferenced. It comes after the page and hunt switching, so those still work while no
    // area is chosen.
    if (SwapeLevels < 1 || SwapeLevels > 4) return;
    for (int a = 1; a <= 4; ++a) setActive(this->*kLevelPanels[a - 1], a == SwapeLevels);
    const auto area = static_cast<Environment>(SwapeLevels);
    for (int k = 2; k <= 6; ++k) {
        // Only a stored value of exactly 1 opens a level. Button and lock get opposite states, so
        // one of the two shows for each of levels 2 to 6; level 1 is not looked at.
        const bool open = PlayerPrefs::GetInt(LevelCatalogue::at(area, k)->unlockedBy) == 1;
        setActive(*levelButton(SwapeLevels, k), open);
        setActive(*levelLock(SwapeLevels, k), !open);
    }
}

void MenuManager::Play() { SceneSelection = 1; }

void MenuManager::HowToPlay() {
    if (SettingsPage* page = Settings.get(); page && page->isOpen) page->Close();
    SceneSelection = 4;
}

// Unlike No, this clears Hunt and leaves togle alone, so the chosen area is remembered.
void MenuManager::BackMenu() {
    SceneSelection = 0;
    Hunt = false;
}

void MenuManager::JungleLevels() { SwapeLevels = 1; }
void MenuManager::DesertLevels() { SwapeLevels = 2; }
void MenuManager::MountainLevels() { SwapeLevels = 3; }
void MenuManager::SnowLevels() { SwapeLevels = 4; }
// The bounds also bring back the 5 that BackFromHunt sets: NextLevel takes min(6, 4) and PrevLevel
// max(4, 1), so both land on Snow.
void MenuManager::NextLevel() { SwapeLevels = std::min(SwapeLevels + 1, 4); }
void MenuManager::PrevLevel() { SwapeLevels = std::max(SwapeLevels - 1, 1); }
void MenuManager::GorForHunt() { Hunt = true; }

// The value 5 makes update return before the area part, so the panels keep their last state until
// an area is chosen. SceneButtons returns at the next update because Hunt is false;
// GoForHuntButton is not switched by update and stays hidden until something else shows it.
void MenuManager::BackFromHunt() {
    setActive(GoForHuntButton, false);
    Hunt = false;
    SwapeLevels = 5;
    setActive(HuntStart, false);
}

void MenuManager::GunShow() { SceneManager::loadScene(3); }

void MenuManager::OnPP() { Application::openURL(BuildSettings::get("privacyUrl")); }

void MenuManager::more() {
    Application::openURL("https://play.google.com/store/apps/developer?id=" + Url::encode(BuildSettings::get("developerAccount")));
}

void MenuManager::StoreApps() {
    Application::openURL("https://play.google.com/store/apps/details?id=" + Url::encode(BuildSettings::get("storeAppId")));
}

void MenuManager::Yes() { Application::quit(); }

void MenuManager::No() {
    // Makes the next visit to the level selection start at Jungle again.
    togle = 1;
    SceneSelection = 0;
}

// Only the saved value changes here; update picks it up for the label and the mute.
void MenuManager::Music() { SavedKeys::flip(SavedKeys::kMusicOn); }
void MenuManager::Sound() { SavedKeys::flip(SavedKeys::kSoundOn); }

}  // namespace hunt
