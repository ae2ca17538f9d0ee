/*
 * Draws the level select from the saved unlock values and turns presses into scene loads. start()
 * settles the music, and onGUI() does the rest, reading the unlocks again on every pass, so the
 * object itself keeps no lock state. The keys are those LevelCompeletedOrGameOver::update()
 * writes, numbered by the scene that was finished.
 */
#include "classic/LevelSelection_D.h"

#include "classic/ClassicGui.h"
#include "classic/GuiStyleField.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/Gui.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/SavedKeys.h"

namespace hunt {

void LevelSelection_D::reflect(Reflect<LevelSelection_D>& r) {
    r.field("menuTex", &LevelSelection_D::menuTex).names(FieldFile::TexturesThenSound)
        .field("menuR", &LevelSelection_D::menuR)
        .field("nextText", &LevelSelection_D::nextText).names(FieldFile::TexturesThenSound)
        .field("nextR", &LevelSelection_D::nextR)
        .field("mainBg1Tex", &LevelSelection_D::mainBg1Tex)
        .field("mainBg1R", &LevelSelection_D::mainBg1R)
        .field("LevelBg1Tex", &LevelSelection_D::LevelBg1Tex)
        .field("LevelBg1R", &LevelSelection_D::LevelBg1R)
        .field("GL1Tex", &LevelSelection_D::GL1Tex)
        .field("GL1R", &LevelSelection_D::GL1R)
        .field("GL2Tex", &LevelSelection_D::GL2Tex)
        .field("GL2R", &LevelSelection_D::GL2R)
        .field("lockTex2", &LevelSelection_D::lockTex2)
        .field("lockR2", &LevelSelection_D::lockR2)
        .field("GL3Tex", &LevelSelection_D::GL3Tex)
        .field("GL3R", &LevelSelection_D::GL3R)
        .field("lockTex3", &LevelSelection_D::lockTex3)
        .field("lockR3", &LevelSelection_D::lockR3)
        .field("GL4Tex", &LevelSelection_D::GL4Tex)
        .field("GL4R", &LevelSelection_D::GL4R)
        .field("lockTex4", &LevelSelection_D::lockTex4)
        .field("lockR4", &LevelSelection_D::lockR4)
        .field("GL5Tex", &LevelSelection_D::GL5Tex)
        .field("GL5R", &LevelSelection_D::GL5R)
        .field("lockTex5", &LevelSelection_D::lockTex5)
        .field("lockR5", &LevelSelection_D::lockR5)
        .field("GL6Tex", &LevelSelection_D::GL6Tex)
        .field("GL6R", &LevelSelection_D::GL6R)
        .field("lockTex6", &LevelSelection_D::lockTex6)
        .field("lockR6", &LevelSelection_D::lockR6)
        .field("GL7Tex", &LevelSelection_D::GL7Tex)
        .field("GL7R", &LevelSelection_D::GL7R)
        .field("lockTex7", &LevelSelection_D::lockTex7)
        .field("lockR7", &LevelSelection_D::lockR7)
        .field("GL8Tex", &LevelSelection_D::GL8Tex)
        .field("GL8R", &LevelSelection_D::GL8R)
        .field("lockTex8", &LevelSelection_D::lockTex8)
        .field("lockR8", &LevelSelection_D::lockR8)
        .field("ab", &LevelSelection_D::ab);
}

void LevelSelection_D::start() {
    // Once is enough, as this screen has no button that changes the music switch.
    ClassicGui::applyMusic(gameObject()->getComponent<AudioSource>());
    ab = 1;
}

void LevelSelection_D::onGUI() {
    ClassicGui::scaleTo(native_width, native_height);
    // The two backgrounds go first because later draws land on top of earlier ones.
    Gui::drawTexture(mainBg1R, mainBg1Tex);
    Gui::drawTexture(LevelBg1R, LevelBg1Tex);
    if (Gui::button(menuR, menuTex)) SceneManager::loadScene(0);
    // Next and the level 1 button both lead to scene 2, and neither looks at an unlock value.
    if (Gui::button(nextR, nextText)) SceneManager::loadScene(2);
    if (Gui::button(GL1R, GL1Tex)) SceneManager::loadScene(2);
    // One level that can be locked. The style, rectangle and lock pointers refer to this object's
    // own fields, so building the table on each pass copies no style or picture name.
    struct Locked {
        const char* key;
        const GuiStyle* style;
        const Rect* button;
        const std::string* lock;
        const Rect* lockR;
        int scene;
    };
    // Level n pairs key n with scene n + 1: level 3 opens on key 3, written when scene 3 is
    // finished, and loads scene 4.
    const Locked levels[] = {
        {SavedKeys::classicUnlockKey(2), &GL2Tex, &GL2R, &lockTex2, &lockR2, 3},
        {SavedKeys::classicUnlockKey(3), &GL3Tex, &GL3R, &lockTex3, &lockR3, 4},
        {SavedKeys::classicUnlockKey(4), &GL4Tex, &GL4R, &lockTex4, &lockR4, 5},
        {SavedKeys::classicUnlockKey(5), &GL5Tex, &GL5R, &lockTex5, &lockR5, 6},
    };
    for (const Locked& l : levels) {
        // Only the value 1 opens a level. With any other value the button is not even tried, so a
        // press on the lock picture loads nothing.
        if (PlayerPrefs::GetInt(l.key) == 1) {
            if (Gui::button(*l.button, *l.style)) SceneManager::loadScene(l.scene);
        } else {
            Gui::drawTexture(*l.lockR, *l.lock);
        }
    }
    // Key 6 is written when scene 6, the last one this screen loads, is completed. The test runs
    // on every pass, after the drawing, for as long as the value stays 1.
    if (PlayerPrefs::GetInt(SavedKeys::classicUnlockKey(6)) == 1) SceneManager::loadScene(0);
}

}  // namespace hunt
