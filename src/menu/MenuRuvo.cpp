#include "menu/MenuRuvo.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/BuildSettings.h"
#include "platform/input/Input.h"
#include "platform/net/Url.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIWidget.h"

namespace hunt {

namespace {

void show(const char* panel) {
    if (auto* t = componentOf<TweenScale>(GameObject::find(panel))) t->playForward();
}

void hide(const char* panel) {
    if (auto* t = componentOf<TweenScale>(GameObject::find(panel))) t->playBack();
}

void setAlpha(const char* button, float alpha) {
    if (auto* w = componentOf<UIWidget>(GameObject::find(button))) w->alpha = alpha;
}

void normalise(const char* key) {
    if (PlayerPrefs::GetString(key) != "False") PlayerPrefs::SetString(key, "True");
    PlayerPrefs::Save();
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
    normalise("SoundOn");
    normalise("MusicOn");
}

void MenuRuvo::update() {
    if (!Input::getKeyDown("Escape")) return;
    hide("Panel-Help");
    show("Panel-quit");
    hide("Main-Menu");
}

void MenuRuvo::PlayGame() { SceneManager::loadScene(1); }

void MenuRuvo::MusicOn() {
    setAlpha("Button-music-on", 0);
    setAlpha("Button-music-off", 1);
    if (PlayerPrefs::GetString("MusicOn") == "True") {
        PlayerPrefs::SetString("MusicOn", "False");
        PlayerPrefs::Save();
        music();
    }
}

void MenuRuvo::MusicOff() {
    setAlpha("Button-music-off", 0);
    setAlpha("Button-music-on", 1);
    if (PlayerPrefs::GetString("MusicOn") == "False") {
        PlayerPrefs::SetString("MusicOn", "True");
        PlayerPrefs::Save();
        music();
    }
}

void MenuRuvo::SoundOn() {
    setAlpha("Button-sound-on", 0);
    setAlpha("Button-sound-off", 1);
    if (PlayerPrefs::GetString("SoundOn") == "True") {
        PlayerPrefs::SetString("SoundOn", "False");
        PlayerPrefs::Save();
    }
}

void MenuRuvo::SoundOff() {
    setAlpha("Button-sound-off", 0);
    setAlpha("Button-sound-on", 1);
    PlayerPrefs::SetString("SoundOn", "True");
    PlayerPrefs::Save();
}

void MenuRuvo::music() {
    auto* source = gameObject()->getComponent<AudioSource>();
    if (!source) return;
    const std::string saved = PlayerPrefs::GetString("MusicOn");
    if (saved == "True")
        source->mute = false;
    else if (saved == "False")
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

void MenuRuvo::noQuit() {
    music();
    hide("Panel-quit");
    hide("Panel-Help");
    show("Main-Menu");
}

}  // namespace hunt
