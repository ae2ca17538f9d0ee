/*
 * Decides in update() whether the hunt is lost or complete, and shows the matching screen in
 * onGUI(). The flags GameOver and Complt link the two. Each GUI pass that shows a screen calls
 * freeze(), and each button calls release() before it loads a scene. The unlock value saved on
 * completion is what the level select reads to open its next level.
 */
#include "classic/LevelCompeletedOrGameOver.h"

#include <cmath>

#include "classic/ClassicGui.h"
#include "classic/GuiStyleField.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/Gui.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/SavedKeys.h"

namespace hunt {

// The "Player" tag is required because freeze() and release() switch that object's input.
void LevelCompeletedOrGameOver::reflect(Reflect<LevelCompeletedOrGameOver>& r) {
    using C = LevelCompeletedOrGameOver;
    r.field("timeStyle", &C::timeStyle)
        .field("timeR", &C::timeR)
        .field("scoreStyle", &C::scoreStyle)
        .field("scoreR", &C::scoreR)
        .field("animalNo", &C::animalNo)
        .field("animalR", &C::animalR)
        .field("healthBarText", &C::healthBarText)
        .field("healthBarR", &C::healthBarR)
        .field("healthText", &C::healthText)
        .field("healthR", &C::healthR)
        .field("gameOverText", &C::gameOverText).names(FieldFile::Texture)
        .field("gameOverR", &C::gameOverR)
        .field("restartStyle", &C::restartStyle)
        .field("restartR", &C::restartR)
        .field("mainMenuStyle", &C::mainMenuStyle)
        .field("mainMenuR", &C::mainMenuR)
        .field("gameOverBackgroundT", &C::gameOverBackgroundT).names(FieldFile::Texture)
        .field("gameOverBackgroundR", &C::gameOverBackgroundR)
        .field("levelcompletedText", &C::levelcompletedText).names(FieldFile::Texture)
        .field("levelcompletedR", &C::levelcompletedR)
        .field("GamecompletedText", &C::GamecompletedText).names(FieldFile::Texture)
        .field("GamecompletedR", &C::GamecompletedR)
        .field("restartStyle1", &C::restartStyle1)
        .field("restartR1", &C::restartR1)
        .field("mainMenuStyle1", &C::mainMenuStyle1)
        .field("mainMenuR1", &C::mainMenuR1)
        .field("nextLevelStyle", &C::nextLevelStyle)
        .field("nextLevelR", &C::nextLevelR)
        .field("TotalTime", &C::TotalTime)
        .field("RemainStag", &C::RemainStag)
        .field("ab", &C::ab)
        .field("stages", &C::stages)
        .field("totalStages", &C::totalStages)
        .field("GameOver", &C::GameOver)
        .field("Complt", &C::Complt)
        .field("timeShowStyle", &C::timeShowStyle)
        .field("timeShowR", &C::timeShowR)
        .field("tempTime", &C::tempTime)
        .field("adAds", &C::adAds)
        .requireTag("Player");
}

void LevelCompeletedOrGameOver::start() {
    ab = 1;
    adAds = 1;
    GameOver = false;
}

void LevelCompeletedOrGameOver::update() {
    if (ab == 1) ab = 2;
    // The countdown runs in game time, so it stands still while the game is frozen; it is not
    // shown and does not end the hunt.
    TotalTime -= Time::deltaTime();
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    tempTime = std::nearbyint(TotalTime);
    // The wolves are counted afresh every frame, so a kill needs no report here: a wolf counts
    // until the tag search no longer returns it.
    const std::vector<GameObject*> wolves = GameObject::findGameObjectsWithTag("wolf");
    stages.assign(wolves.begin(), wolves.end());
    totalStages = static_cast<int32_t>(stages.size());
    // Loss is tested first, so a frame with a negative width and no wolves left saves no unlock. A
    // width of exactly 0 plays on.
    if (healthR.width < 0) {
        GameOver = true;
    } else if (totalStages < 1) {
        // A scene without wolves at its first update completes at once, so they must be placed
        // before then, as GameMaster1::start() does.
        Complt = true;
        const int scene = SceneManager::activeSceneIndex();
        // The key carries the number of the finished scene: finishing scene 2 writes key 2, which
        // opens the level 2 button, and that loads scene 3.
        if (scene >= 2 && scene <= 9) PlayerPrefs::SetInt(SavedKeys::classicUnlockKey(scene), 1);
    }
}

// The lookup goes by component name, so the GameMaster type need not be known here.
bool LevelCompeletedOrGameOver::launcherHere() const { return gameObject()->getComponent("GameMaster") != nullptr; }

// Has to be repeated on every pass, because GameMaster1::update() sets the time scale back to 1
// each frame while its quit dialog is closed.
void LevelCompeletedOrGameOver::freeze() {
    ClassicGui::muteMusic(gameObject()->getComponent<AudioSource>());
    ClassicGui::setPlayerInput(false);
    Time::setTimeScale(0);
}

// Music returns to what the saved switch says, not simply to on. The time scale is left as it is.
void LevelCompeletedOrGameOver::release() {
    ClassicGui::applyMusic(gameObject()->getComponent<AudioSource>());
    ClassicGui::setPlayerInput(true);
}

void LevelCompeletedOrGameOver::onGUI() {
    ClassicGui::scaleTo(native_width, native_height);
    const int scene = SceneManager::activeSceneIndex();
    // GameOver is tested before Complt, so with both set the game over screen is the one shown.
    if (GameOver && !launcherHere()) {
        freeze();
        Gui::drawTexture(gameOverBackgroundR, gameOverBackgroundT);
        Gui::drawTexture(gameOverR, gameOverText);
        if (Gui::button(restartR, restartStyle)) {
            // Comes before the load because it acts on this scene's music source and player.
            release();
            SceneManager::loadScene(scene);
        }
        if (Gui::button(mainMenuR, mainMenuStyle)) {
            release();
            SceneManager::loadScene(0);
        }
    } else if (Complt && !launcherHere()) {
        freeze();
        // Scene 5 still offers the next level and leads to scene 6; scene 6 ends at this picture.
        if (scene > 5) {
            Gui::drawTexture(GamecompletedR, GamecompletedText);
            return;
        }
        Gui::drawTexture(levelcompletedR, levelcompletedText);
        if (Gui::button(mainMenuR1, mainMenuStyle1)) {
            release();
            SceneManager::loadScene(0);
        }
        if (Gui::button(nextLevelR, nextLevelStyle)) {
            release();
            SceneManager::loadScene(scene + 1);
        }
    }
}

}  // namespace hunt
