/*
 * Runs one hunt as a state machine over four flags: paused, lost, won and quitting. update()
 * handles the briefing and the pause and lowers the clock only in play; lateUpdate() counts the
 * stags, shows the outcome panels, writes the labels and decides the result last, so a result gets
 * its panel one frame later. The pause and quit buttons mainly change flags, which the next frame
 * turns into visible objects and sound. GameMaster::LevelNo selects the time limit, start point
 * and completion key.
 */
#include "hunt/MasterChild.h"

#include <cmath>

#include "hunt/HuntBriefing.h"
#include "menu/MenuManager.h"
#include "platform/ads/Advertisement.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/BuildSettings.h"
#include "platform/input/Input.h"
#include "platform/net/Url.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "progress/AreaTable.h"
#include "progress/GameMaster.h"
#include "progress/LevelCatalogue.h"
#include "progress/SavedKeys.h"
#include "progress/SettingsPage.h"

namespace hunt {

namespace {
// The player's start point of each area, in area order (each field is named by the area table).
constexpr ObjectRef MasterChild::*kStartPoints[4] = {&MasterChild::JunglePos, &MasterChild::DesertPos,
                                                    &MasterChild::MountainPos, &MasterChild::SnowPos};
// Must not be called with Environment::None, which has no slot in the table.
ObjectRef MasterChild::*startPointOf(Environment area) { return kStartPoints[static_cast<int>(area) - 1]; }
}  // namespace

void MasterChild::reflect(Reflect<MasterChild>& r) {
    r.field("pauseButton", &MasterChild::pauseButton)
        .field("pause", &MasterChild::pause)
        .field("Gameover", &MasterChild::Gameover)
        .field("Escape", &MasterChild::Escape)
        .field("NextLevel", &MasterChild::NextLevel)
        .field("playmode", &MasterChild::playmode)
        .field("Player", &MasterChild::Player)
        .field("CFPP", &MasterChild::CFPP)
        .field("Radar", &MasterChild::Radar);
    // Name and member both follow from the same area, so kStartPoints has to stay in area order or
    // a start point lands in another area's field.
    for (const AreaInfo& area : AreaTable::all()) r.field(area.startPoint, startPointOf(area.area));
    r.field("timeLabel", &MasterChild::timeLabel)
        .field("StagesLabel", &MasterChild::StagesLabel)
        .field("briefing", &MasterChild::briefing)
        .field("settings", &MasterChild::settings)
        .field("Levelstime", &MasterChild::Levelstime)
        .field("stages", &MasterChild::stages)
        .field("RemianedStages", &MasterChild::RemianedStages)
        .field("isPaused", &MasterChild::isPaused)
        .field("isGameOver", &MasterChild::isGameOver)
        .field("isCompleted", &MasterChild::isCompleted)
        .field("isEscaped", &MasterChild::isEscaped)
        .field("togle", &MasterChild::togle);
    r.handler("PauSe", &MasterChild::PauSe)
        .handler("Resume", &MasterChild::Resume)
        .handler("Restart", &MasterChild::Restart)
        .handler("menu", &MasterChild::menu)
        .handler("nextLevel", &MasterChild::nextLevel)
        .handler("Yes", &MasterChild::Yes)
        .handler("No", &MasterChild::No)
        .handler("StoreApps", &MasterChild::StoreApps)
        .handler("Settings", &MasterChild::Settings);
    // These are the names start() searches for; a renamed object has to change in both places.
    r.requireObject("Pause").requireObject("GameOver").requireObject("Escape").requireObject("LevelComplet");
    r.requireObject("PlayMode").requireObject(kTouchControlsName).requireObject(kMinimapName).requireTag("Player");
}

// An absent object is skipped, so callers can pass references that were not found or not assigned.
void MasterChild::setActive(const ObjectRef& o, bool active) {
    if (GameObject* g = o.get()) g->setActive(active);
}

void MasterChild::start() {
    togle = 1;
    if (const LevelInfo* level = LevelCatalogue::find(GameMaster::LevelNo)) Levelstime = level->timeLimit;
    pause = GameObject::find("Pause");
    Escape = GameObject::find("Escape");
    Gameover = GameObject::find("GameOver");
    playmode = GameObject::find("PlayMode");
    NextLevel = GameObject::find("LevelComplet");
    CFPP = GameObject::find(kTouchControlsName);
    Radar = GameObject::find(kMinimapName);
    Player = GameObject::findWithTag("Player");
    isPaused = isGameOver = isCompleted = isEscaped = false;
    setActive(Radar, true);

    // None is sorted out before startPointOf() is called. Without an area, a start point or a
    // player, the player stays where the scene put it.
    const Environment area = LevelCatalogue::areaOf(GameMaster::LevelNo);
    const ObjectRef* startPoint = area == Environment::None ? nullptr : &(this->*startPointOf(area));
    if (startPoint && *startPoint && Player) Player->transform().setPosition((*startPoint)->transform().position());
}

// Reads the key as held and only ever sets the flag; No() is what clears it.
void MasterChild::fixedUpdate() {
    if (Input::getKey("Escape")) isEscaped = true;
}

// The source sits on this same object and is muted rather than stopped, so play can bring the
// music back by clearing the mute.
void MasterChild::setMusicMute(bool mute) {
    if (auto* music = gameObject()->getComponent<AudioSource>()) music->mute = mute;
}

// Tests isSet, not the isOn and isOff of update(); when it is false the mute state stays as it
// was.
void MasterChild::muteMusicIfSet() {
    if (SavedKeys::isSet(SavedKeys::kMusicOn)) setMusicMute(true);
}

// Called in every frame of a pause or outcome, so the latch limits it to one try. It closes even
// if no ad was ready; Resume() and No() open it again.
void MasterChild::offerAd() {
    if (togle != 1) return;
    if (Advertisement::isReady()) Advertisement::show();
    togle = 2;
}

void MasterChild::update() {
    // The first-hunt briefing: the clock has not started and the player waits; so do the pause key and button.
    if (const HuntBriefing* card = briefing.get(); card && card->showing && !isEscaped) {
        setActive(Player, false);
        setActive(CFPP, false);
        setActive(pauseButton, false);
        showPanel();  // none of the state panels
        return;
    }
    // The desktop's pause key does what the pause button and the panel's Resume do.
    if (Input::getKeyDown(kPauseKey)) {
        if (isPaused)
            Resume();
        else if (!isGameOver && !isCompleted && !isEscaped)
            PauSe();
    }
    // Returning from here before the clock is lowered is what freezes the time. It comes ahead of
    // the outcome test, so a hunt decided during a pause still passes through and showPanel()
    // picks the right panel.
    if (isPaused) {
        offerAd();
        muteMusicIfSet();
        showPanel();
        setActive(Player, false);
        setActive(playmode, false);
        setActive(CFPP, false);
        setActive(Radar, false);
        return;
    }
    if (isGameOver || isCompleted || isEscaped) return;  // the clock stays frozen

    // Applied again in each frame of play, which undoes the mute of a pause once the hunt resumes.
    if (SavedKeys::isOn(SavedKeys::kMusicOn))
        setMusicMute(false);
    else if (SavedKeys::isOff(SavedKeys::kMusicOn))
        setMusicMute(true);
    Levelstime -= Time::deltaTime();
    setActive(Player, true);
    // If the HUD root no longer exists, it and the touch controls are looked up again by name; the
    // HUD root is then switched on in the next frame.
    if (!playmode.alive()) {
        playmode = GameObject::find("PlayMode");
        CFPP = GameObject::find(kTouchControlsName);
    } else {
        playmode->setActive(true);
    }
    setActive(CFPP, true);
    setActive(pause, false);
    setActive(Escape, false);
    setActive(Gameover, false);
    setActive(NextLevel, false);
    setActive(pauseButton, true);
}

// For 125.7 seconds, minutes is 2 and the rest 5.7 floors to 5, which is padded to give "2:05".
std::string MasterChild::timeText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int secs = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    return std::to_string(minutes) + ":" + (secs < 10 && secs >= 0 ? "0" : "") + std::to_string(secs);
}

void MasterChild::lateUpdate() {
    // Counted after the updates, so stags that Spawaner places in its first update can be in the
    // list. An earlier count could find none and win the hunt at once.
    const std::vector<GameObject*> found = GameObject::findGameObjectsWithTag("Enemy");
    stages.assign(found.begin(), found.end());
    RemianedStages = static_cast<int32_t>(stages.size());

    if (isGameOver) {
        offerAd();
        muteMusicIfSet();
        setActive(pauseButton, false);
        setActive(Player, false);
        setActive(playmode, false);
        setActive(CFPP, false);
        setActive(Radar, false);
    }
    if (isCompleted) {
        offerAd();
        muteMusicIfSet();
        setActive(pauseButton, false);
        setActive(Player, false);
        setActive(CFPP, false);
        setActive(Radar, false);
        setActive(playmode, false);
    }
    // Unlike the two outcomes, the quit prompt offers no ad.
    if (isEscaped) {
        muteMusicIfSet();
        setActive(Player, false);
        setActive(CFPP, false);
        setActive(Radar, false);
        setActive(playmode, false);
    }
    // The pause panel is left to update(); this call covers the states in which update() returns
    // early.
    if (isGameOver || isCompleted || isEscaped) showPanel();

    if (UILabel* l = timeLabel.get()) l->text = timeText(Levelstime);
    if (UILabel* l = StagesLabel.get()) l->text = std::to_string(RemianedStages);

    // The loss test comes first: a frame whose clock ran out never counts as a win.
    if (Levelstime < 0) {
        isGameOver = true;
    } else if (Levelstime > 0 && RemianedStages <= 0) {
        // Exactly zero seconds is neither a loss nor a win. This also runs during a pause, and
        // after a win it stores the same 1 again each frame. A level outside the catalogue can be
        // won but stores nothing.
        isCompleted = true;
        if (const LevelInfo* level = LevelCatalogue::find(GameMaster::LevelNo))
            PlayerPrefs::SetInt(level->completionKey, 1);
    }
}

void MasterChild::PauSe() {
    isPaused = true;
    setActive(pauseButton, false);
}

void MasterChild::showPanel() {
    // The quit prompt covers whatever it opened over; a lost or won hunt is final, so its panel
    // replaces the pause panel (and its Resume) for good.
    const bool outcome = isGameOver || isCompleted;
    // Has to come before the pause panel is set below, because that line asks whether the settings
    // page is open.
    if (outcome || isEscaped || !isPaused) closeSettings();
    setActive(Escape, isEscaped);
    setActive(Gameover, isGameOver && !isEscaped);
    setActive(NextLevel, isCompleted && !isGameOver && !isEscaped);
    // Recomputed in each paused frame, so the pause panel returns by itself after the settings
    // page closes.
    setActive(pause, isPaused && !outcome && !isEscaped && !settingsOpen());
}

bool MasterChild::settingsOpen() const {
    const SettingsPage* page = settings.get();
    return page && page->isOpen;
}

void MasterChild::closeSettings() {
    if (SettingsPage* page = settings.get(); page && page->isOpen) page->Close();
}

void MasterChild::Settings() {
    if (!isPaused || isGameOver || isCompleted || isEscaped) return;  // only over the pause panel
    if (SettingsPage* page = settings.get()) page->Open();
    // Hides the pause panel at once instead of waiting for the next update().
    showPanel();
}

void MasterChild::Resume() {
    if (isGameOver || isCompleted) return;  // nothing to resume: the outcome panel has replaced the pause
    isPaused = false;
    togle = 1;
    // The page belongs to the pause, so it must not stay open over a running hunt.
    closeSettings();
}

// LevelNo is left alone, so start() sets up the same level again.
void MasterChild::Restart() { SceneManager::loadScene(SceneManager::activeSceneIndex()); }

void MasterChild::menu() {
    // Set before the load, as a static value that outlasts this scene.
    MenuManager::SceneSelection = 0;
    SceneManager::loadScene(0);
}

void MasterChild::nextLevel() {
    MenuManager::SceneSelection = 1;
    SceneManager::loadScene(1);
}

void MasterChild::Yes() { Application::quit(); }

// Whatever lay under the prompt comes back with the next frame: play, the pause or an outcome. The
// ad latch is open again too.
void MasterChild::No() {
    isEscaped = false;
    togle = 1;
}

// The id is encoded so that special characters in it cannot break the query.
void MasterChild::StoreApps() {
    Application::openURL("https://play.google.com/store/apps/details?id=" + Url::encode(BuildSettings::get("storeAppId")));
}

}  // namespace hunt
