/*
 * Moves between three panels by playing their scale tweens, and keeps the music and sound switches
 * in saved settings. Each navigation handler plays one panel forward and the other two back,
 * whichever was showing, so no current page is stored. The switch handlers change the button looks
 * first, then the saved value, and the music ones finish by calling music, which sets the mute
 * from what was saved.
 */
#include "menu/MenuRuvo.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/BuildSettings.h"
#include "platform/input/Input.h"
#include "platform/net/Url.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIWidget.h"
#include "progress/SavedKeys.h"

namespace hunt {

namespace {

// Does nothing when the panel has no scale tween; hide behaves the same way.
void show(const char* panel) {
    if (auto* t = componentOf<TweenScale>(GameObject::find(panel))) t->playForward();
}

void hide(const char* panel) {
    if (auto* t = componentOf<TweenScale>(GameObject::find(panel))) t->playBack();
}

void setAlpha(const char* button, float alpha) {
    if (auto* w = componentOf<UIWidget>(GameObject::find(button))) w->alpha = alpha;
}

}  // namespace

void MenuRuvo::reflect(Reflect<MenuRuvo>& r) {
    r.handler("PlayGame", &MenuRuvo::PlayGame)
        .handler("MusicOn", &MenuRuvo::MusicOn)
        .handler("MusicOff", &MenuRuvo::MusicOff)
        .handler("SoundOn", &MenuRuvo::SoundOn)
        .handler("SoundOff", &MenuRuvo::SoundOff)
        .handler("music", &MenuRuvo::music)
        .handler("MoreGames", &MenuRuvo::MoreGames)
        .handler("HelpGame", &MenuRuvo::HelpGame)
        .handler("Back", &MenuRuvo::Back)
        .handler("QuitTheGame", &MenuRuvo::QuitTheGame)
        .handler("noQuit", &MenuRuvo::noQuit);
    for (const char* name : {"Main-Menu", "Panel-Help", "Panel-quit", "Button-music-on", "Button-music-off",
                             "Button-sound-on", "Button-sound-off"})
        r.requireObject(name);
}

void MenuRuvo::start() {
    // The switches' looks and the music's mute stay as the scene content sets them.
    SavedKeys::normaliseSwitches();
}

void MenuRuvo::update() {
    // Reacts to the press alone, not to a held key, so noQuit or Back can close the panel while
    // Escape is still down. A second press asks for the quit panel again and does not close it.
    if (!Input::getKeyDown("Escape")) return;
    hide("Panel-Help");
    show("Panel-quit");
    hide("Main-Menu");
}

void MenuRuvo::PlayGame() { SceneManager::loadScene(1); }

void MenuRuvo::MusicOn() {
    setAlpha("Button-music-on", 0);
    setAlpha("Button-music-off", 1);
    // The buttons have already swapped by now; the test guards only the saved value. The store has
    // to come before music, which reads the setting back: in the other order the mute would follow
    // the old value.
    if (SavedKeys::isOn(SavedKeys::kMusicOn)) {
        SavedKeys::store(SavedKeys::kMusicOn, false);
        music();
    }
}

void MenuRuvo::MusicOff() {
    setAlpha("Button-music-off", 0);
    setAlpha("Button-music-on", 1);
    if (SavedKeys::isOff(SavedKeys::kMusicOn)) {
        SavedKeys::store(SavedKeys::kMusicOn, true);
        music();
    }
}

void MenuRuvo::SoundOn() {
    setAlpha("Button-sound-on", 0);
    setAlpha("Button-sound-off", 1);
    if (SavedKeys::isOn(SavedKeys::kSoundOn)) SavedKeys::store(SavedKeys::kSoundOn, false);
}

void MenuRuvo::SoundOff() {
    setAlpha("Button-sound-off", 0);
    setAlpha("Button-sound-on", 1);
    SavedKeys::store(SavedKeys::kSoundOn, true);
}

// MusicOn, MusicOff and noQuit all come through here, so the mute is decided in one place. Without
// an audio source the saved switch still changes.
void MenuRuvo::music() {
    auto* source = gameObject()->getComponent<AudioSource>();
    if (!source) return;
    if (SavedKeys::isOn(SavedKeys::kMusicOn))
        source->mute = false;
    else if (SavedKeys::isOff(SavedKeys::kMusicOn))
        source->mute = true;
}

void MenuRuvo::MoreGames() {
    Application::openURL("https://play.google.com/store/apps/developer?id=" + Url::encode(BuildSettings::get("developerAccount")) +
                         "&hl=en");
}

void MenuRuvo::HelpGame() {
    hide("Panel-quit");
    hide("Main-Menu");
    show("Panel-Help");
}

void MenuRuvo::Back() {
    hide("Panel-quit");
    hide("Panel-Help");
    show("Main-Menu");
}

void MenuRuvo::QuitTheGame() { Application::quit(); }

// The same panel moves as Back, with the mute first brought into line with the saved switch.
void MenuRuvo::noQuit() {
    music();
    hide("Panel-quit");
    hide("Panel-Help");
    show("Main-Menu");
}

}  // namespace hunt
