/*
 * Stateless GUI helpers that scale drawing to the screen, apply the saved music setting to a
 * source and switch the player's input.
 */
#include "classic/ClassicGui.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/kit/PlayerInput.h"
#include "progress/SavedKeys.h"

namespace hunt {

void ClassicGui::scaleTo(float nativeWidth, float nativeHeight) {
    // Each axis scales on its own: a 960x640 layout on a 1920x960 screen gets factors 2 and 1.5,
    // so it stretches. Native sizes must not be zero.
    Gui::setMatrix(glm::scale(glm::mat4(1.0f), vec3(static_cast<float>(Gui::screenWidth()) / nativeWidth,
                                                     static_cast<float>(Gui::screenHeight()) / nativeHeight, 1.0f)));
}

void ClassicGui::applyMusic(AudioSource* music) {
    if (!music) return;
    // When the setting reads as neither on nor off, the source keeps its current state.
    if (SavedKeys::isOn(SavedKeys::kMusicOn))
        music->enabled = true;
    else if (SavedKeys::isOff(SavedKeys::kMusicOn))
        music->enabled = false;
}

void ClassicGui::muteMusic(AudioSource* music) {
    if (music && SavedKeys::isSet(SavedKeys::kMusicOn)) music->enabled = false;
}

void ClassicGui::setPlayerInput(bool on) {
    if (GameObject* player = GameObject::findWithTag("Player"))
        if (auto* input = player->getComponent<PlayerInput>()) input->enabled = on;
}

}  // namespace hunt
