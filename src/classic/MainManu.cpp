/*
 * Draws the title screen as layers over one background, chosen on every GUI pass: the quit dialog
 * first, else the help panel, else the title with its buttons. update() toggles the quit dialog on
 * Escape and applies the music switch each frame. onGUI() acts on the flags, stores the switches
 * and starts the scene loads. The music buttons only save a value; the sound follows at the next
 * update().
 */
#include "classic/MainManu.h"

#include "classic/ClassicGui.h"
#include "classic/GuiStyleField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/BuildSettings.h"
#include "platform/net/Url.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "progress/SavedKeys.h"
#include "progress/SettingsPage.h"

namespace hunt {

void MainManu::reflect(Reflect<MainManu>& r) {
    r.field("BackGroundTex", &MainManu::BackGroundTex).names(FieldFile::Texture)
        .field("BackGroundR", &MainManu::BackGroundR)
        .field("titleText", &MainManu::titleText).names(FieldFile::Texture)
        .field("titleR", &MainManu::titleR)
        .field("playStyle", &MainManu::playStyle)
        .field("playR", &MainManu::playR)
        .field("soundOnStyle", &MainManu::soundOnStyle)
        .field("soundOnR", &MainManu::soundOnR)
        .field("soundOffStyle", &MainManu::soundOffStyle)
        .field("soundOffR", &MainManu::soundOffR)
        .field("musicOnStyle", &MainManu::musicOnStyle)
        .field("musicOnR", &MainManu::musicOnR)
        .field("musicOffStyle", &MainManu::musicOffStyle)
        .field("musicOffR", &MainManu::musicOffR)
        .field("moreStyle", &MainManu::moreStyle)
        .field("moreR", &MainManu::moreR)
        .field("settingsStyle", &MainManu::settingsStyle)
        .field("settingsR", &MainManu::settingsR)
        .field("settings", &MainManu::settings)
        .field("helpStyle", &MainManu::helpStyle)
        .field("helpR", &MainManu::helpR)
        .field("helppanelText", &MainManu::helppanelText)
        .field("helppanelR", &MainManu::helppanelR)
        .field("helpBackStyle", &MainManu::helpBackStyle)
        .field("helpBackR", &MainManu::helpBackR)
        .field("EscapeBGText", &MainManu::EscapeBGText).names(FieldFile::Texture)
        .field("EscapeR", &MainManu::EscapeR)
        .field("YesStyel", &MainManu::YesStyel)
        .field("yesR", &MainManu::yesR)
        .field("noStyle", &MainManu::noStyle)
        .field("noR", &MainManu::noR)
        .field("isEscapeClicked", &MainManu::isEscapeClicked)
        .field("ishelp", &MainManu::ishelp);
}

namespace {
}  // namespace

void MainManu::start() {
    isEscapeClicked = false;
    ishelp = false;
    // Comes before the title is drawn, because onGUI() shows no button for a switch that is
    // neither on nor off.
    SavedKeys::normaliseSwitches();
}

void MainManu::update() {
    // Repeating this each frame is what makes a press on a music button take effect. While the
    // quit dialog is open, the GUI pass mutes the source again afterwards.
    ClassicGui::applyMusic(gameObject()->getComponent<AudioSource>());
    if (Input::getKeyDown("Escape")) {
        togAdd = true;
        // A second Escape closes the dialog directly, without the scene reload that No performs.
        isEscapeClicked = !isEscapeClicked;
    }
}

void MainManu::onGUI() {
    ClassicGui::scaleTo(native_width, native_height);
    Gui::drawTexture(BackGroundR, BackGroundTex);
    // Tested before ishelp, so the dialog replaces an open help panel, and the panel is back when
    // Escape closes the dialog.
    if (isEscapeClicked) {
        AudioSource* music = gameObject()->getComponent<AudioSource>();
        togAdd = false;
        ClassicGui::muteMusic(music);
        Time::setTimeScale(0);
        Gui::drawTexture(EscapeR, EscapeBGText);
        if (Gui::button(yesR, YesStyel)) Application::quit();
        if (Gui::button(noR, noStyle)) {
            ClassicGui::applyMusic(music);
            // The flag is not cleared here: the reload runs start(), which closes the dialog and
            // the help panel.
            SceneManager::loadScene(SceneManager::activeSceneIndex());
        }
        // Ending the pass here keeps the title's buttons from being drawn or pressed under the
        // dialog.
        return;
    }
    if (ishelp) {  // the help panel over the background alone
        Gui::drawTexture(helppanelR, helppanelText);
        if (Gui::button(helpBackR, helpBackStyle)) ishelp = false;
        return;
    }
    Gui::drawTexture(titleR, titleText);
    // An empty settings reference counts as closed, so the buttons stay available. The title
    // picture is already drawn and remains behind the page.
    if (settings && settings->isOpen) return;  // the page lies over the title and takes its presses
    // The rest of this pass still draws the title's buttons; the panel appears from the next pass
    // on.
    if (Gui::button(helpR, helpStyle)) ishelp = true;
    if (Gui::button(settingsR, settingsStyle))
        if (SettingsPage* page = settings.get()) page->Open();
    if (Gui::button(playR, playStyle)) SceneManager::loadScene(1);
    using K = SavedKeys;
    // The else lets one press flip the switch only once: after it is stored as off, the off button
    // is not tried until the next pass, even if both share a rectangle.
    if (K::isOn(K::kSoundOn)) {
        if (Gui::button(soundOnR, soundOnStyle)) K::store(K::kSoundOn, false);
    } else if (K::isOff(K::kSoundOn)) {
        if (Gui::button(soundOffR, soundOffStyle)) K::store(K::kSoundOn, true);
    }
    if (K::isOn(K::kMusicOn)) {
        if (Gui::button(musicOnR, musicOnStyle)) K::store(K::kMusicOn, false);
    } else if (K::isOff(K::kMusicOn)) {
        if (Gui::button(musicOffR, musicOffStyle)) K::store(K::kMusicOn, true);
    }
    // The account name is encoded because a character such as & in it would cut the id parameter
    // short.
    if (Gui::button(moreR, moreStyle))
        Application::openURL("https://play.google.com/store/apps/developer?id=" + Url::encode(BuildSettings::get("developerAccount")));
}

}  // namespace hunt
