/*
 * Sets out a level's wolves once, then runs the pause and quit dialogs that hold the game still.
 * start() fills the spawn points, settles the wolf count and places the wolves. From then on
 * isEscapeClicked and isPauseClicked carry the state between update(), which reads the Escape key,
 * and onGUI(), which draws the dialogs and handles their buttons. Both methods write the time
 * scale: update() from the quit flag alone, the GUI pass to 0 while a dialog is drawn.
 */
#include "classic/GameMaster1.h"

#include "classic/ClassicGui.h"
#include "classic/GuiStyleField.h"
#include "classic/LevelCompeletedOrGameOver.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace hunt {

// The template and the tag are required because start() loads "Wolf_Walk" by name and the dialogs
// switch the input of the "Player" object.
void GameMaster1::reflect(Reflect<GameMaster1>& r) {
    r.field("SpawnPoints", &GameMaster1::SpawnPoints)
        .field("WolfWalk", &GameMaster1::WolfWalk)
        .field("totalStagsWalk", &GameMaster1::totalStagsWalk)
        .field("LevelTotalTime", &GameMaster1::LevelTotalTime)
        .field("isPauseClicked", &GameMaster1::isPauseClicked)
        .field("pauseStyle", &GameMaster1::pauseStyle)
        .field("pauseR", &GameMaster1::pauseR)
        .field("pauseBGText", &GameMaster1::pauseBGText).names(FieldFile::Texture)
        .field("PausebgR", &GameMaster1::PausebgR)
        .field("GpauseText", &GameMaster1::GpauseText).names(FieldFile::Texture)
        .field("GpauseR", &GameMaster1::GpauseR)
        .field("MainMenuStyel", &GameMaster1::MainMenuStyel)
        .field("MainMenuR", &GameMaster1::MainMenuR)
        .field("ResumeStyle", &GameMaster1::ResumeStyle)
        .field("ResumeR", &GameMaster1::ResumeR)
        .field("RestartStyel", &GameMaster1::RestartStyel)
        .field("RestartR", &GameMaster1::RestartR)
        .field("EscapeBGText", &GameMaster1::EscapeBGText).names(FieldFile::Texture)
        .field("EscapeR", &GameMaster1::EscapeR)
        .field("YesStyel", &GameMaster1::YesStyel)
        .field("yesR", &GameMaster1::yesR)
        .field("noStyle", &GameMaster1::noStyle)
        .field("noR", &GameMaster1::noR)
        .field("isEscapeClicked", &GameMaster1::isEscapeClicked)
        .field("adAds", &GameMaster1::adAds)
        .requireTemplate("Wolf_Walk")
        .requireTag("Player");
}

namespace {
// Wolves and seconds of classic scenes 2 to 6.
struct WolfLevel {
    int wolves;
    int seconds;
};
// The row is the scene index minus 2: scene 2 gets 3 wolves and 60 seconds, scene 6 gets 10 and
// 140. No count exceeds the ten spawn points.
constexpr WolfLevel kLevels[] = {{3, 60}, {4, 80}, {6, 100}, {8, 120}, {10, 140}};
}  // namespace

void GameMaster1::start() {
    isEscapeClicked = false;
    isPauseClicked = false;
    adAds = 1;
    // Ten empty slots come first so that the indexed writes below stay in range, whatever the list
    // held before.
    SpawnPoints.assign(10, ObjectRef());
    for (int i = 1; i <= 10; ++i) SpawnPoints[i - 1] = GameObject::find("spawnpoint_" + std::to_string(i));
    WolfWalk = Resources::load("Wolf_Walk");
    const int scene = SceneManager::activeSceneIndex();
    // The bounds keep scene - 2 inside the table: scene 4 reads row 2, so 6 wolves and 100
    // seconds.
    if (scene >= 2 && scene <= 6) {
        totalStagsWalk = kLevels[scene - 2].wolves;
        LevelTotalTime = kLevels[scene - 2].seconds;
    }
    for (int i = 0; i < totalStagsWalk && i < static_cast<int>(SpawnPoints.size()); ++i) {
        GameObject* point = SpawnPoints[i].get();
        // An empty slot is passed over and no later point makes up for it, so the level gets one
        // wolf fewer.
        if (!point) continue;
        GameObject::instantiate(WolfWalk, point->transform().position(), point->transform().rotation());
    }
    ClassicGui::applyMusic(gameObject()->getComponent<AudioSource>());
}

void GameMaster1::backToHunt() {
    ClassicGui::setPlayerInput(true);
    Time::setTimeScale(1);
    ClassicGui::applyMusic(gameObject()->getComponent<AudioSource>());
}

void GameMaster1::closeQuitDialog() {
    // backToHunt() lifts the freeze at once; clearing the flag below keeps the next GUI pass from
    // freezing the game again.
    backToHunt();
    adAds = 1;
    isEscapeClicked = false;
}

void GameMaster1::update() {
    // Looks at the quit dialog only. With the pause dialog open this writes 1, and the GUI pass
    // puts it back to 0.
    Time::setTimeScale(isEscapeClicked ? 0.0f : 1.0f);
    if (Input::getKeyDown("Escape")) {
        if (isEscapeClicked)
            closeQuitDialog();
        else
            isEscapeClicked = true;
    }
}

void GameMaster1::onGUI() {
    ClassicGui::scaleTo(native_width, native_height);
    if (isEscapeClicked) {
        ClassicGui::muteMusic(gameObject()->getComponent<AudioSource>());
        ClassicGui::setPlayerInput(false);
        Time::setTimeScale(0);
        Gui::drawTexture(EscapeR, EscapeBGText);
        if (Gui::button(yesR, YesStyel)) Application::quit();
        if (Gui::button(noR, noStyle)) closeQuitDialog();
    }
    if (!isPauseClicked) {
        // After a press on No the flag is already clear, so the same pass goes on to the pause
        // button.
        if (isEscapeClicked) return;
        const auto* results = gameObject()->getComponent<LevelCompeletedOrGameOver>();
        const bool over = results && (results->GameOver || results->Complt);
        if (!over && Gui::button(pauseR, pauseStyle)) isPauseClicked = !isPauseClicked;
        // A press on the pause button falls through, so the dialog is drawn in the same pass.
        if (!isPauseClicked) return;
    }
    // The pause dialog wins over the quit dialog: an Escape press made while it is open is
    // cancelled here.
    isEscapeClicked = false;
    ClassicGui::setPlayerInput(false);
    Time::setTimeScale(0);
    Gui::drawTexture(PausebgR, pauseBGText);
    Gui::drawTexture(GpauseR, GpauseText);
    if (Gui::button(MainMenuR, MainMenuStyel)) {
        SceneManager::loadScene(0);
        isPauseClicked = false;
        // Leaving for another scene lifts the freeze as well, so the time scale does not stay at
        // 0.
        backToHunt();
    }
    if (Gui::button(ResumeR, ResumeStyle)) {
        isPauseClicked = false;
        adAds = 1;
        backToHunt();
    }
    if (Gui::button(RestartR, RestartStyel)) {
        SceneManager::loadScene(SceneManager::activeSceneIndex());
        isPauseClicked = false;
        backToHunt();
    }
}

}  // namespace hunt
