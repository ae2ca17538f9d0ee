#include "player/PlayerSettings.h"

#include "platform/input/TouchControls.h"
#include "platform/kit/PlayerController.h"
#include "player/GunBehaviour.h"
#include "progress/SavedKeys.h"

namespace hunt {

void PlayerSettings::reflect(Reflect<PlayerSettings>& r) {
    r.field("player", &PlayerSettings::player).field("controls", &PlayerSettings::controls).field("rifle", &PlayerSettings::rifle);
}

vec2 PlayerSettings::lookScale(bool scoped) {
    float scale = SavedKeys::factor(SavedKeys::kLookSensitivity);
    if (scoped) scale *= SavedKeys::factor(SavedKeys::kScopeSensitivity);
    return {scale, SavedKeys::on(SavedKeys::kInvertLook) ? -scale : scale};
}

void PlayerSettings::update() {
    if (PlayerController* walker = player.get()) {
        const GunBehaviour* gun = rifle.get();
        walker->lookScale = lookScale(gun && gun->Zooming);
    }
    if (TouchControls* touch = controls.get()) {
        touch->controlScale = SavedKeys::factor(SavedKeys::kControlSize);
        touch->opacity = SavedKeys::factor(SavedKeys::kControlOpacity);
        touch->mirrored = SavedKeys::on(SavedKeys::kLeftHanded);
    }
}

}  // namespace hunt
