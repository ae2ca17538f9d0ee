#include "classic/ClassicGui.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/kit/PlayerInput.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hunt {

void ClassicGui::scaleTo(float nativeWidth, float nativeHeight) {
    Gui::setMatrix(glm::scale(glm::mat4(1.0f), vec3(static_cast<float>(Gui::screenWidth()) / nativeWidth,
                                                     static_cast<float>(Gui::screenHeight()) / nativeHeight, 1.0f)));
}

bool ClassicGui::musicIs(const char* value) { return PlayerPrefs::GetString("MusicOn") == value; }

void ClassicGui::applyMusic(AudioSource* music) {
    if (!music) return;
    if (musicIs("True"))
        music->enabled = true;
    else if (musicIs("False"))
        music->enabled = false;
}

void ClassicGui::muteMusic(AudioSource* music) {
    if (music && (musicIs("True") || musicIs("False"))) music->enabled = false;
}

void ClassicGui::setPlayerInput(bool on) {
    if (GameObject* player = GameObject::findWithTag("Player"))
        if (auto* input = player->getComponent<PlayerInput>()) input->enabled = on;
}

}  // namespace hunt
