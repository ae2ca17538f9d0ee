/*
 * Copies the saved settings into the player controller and the touch controls every frame, and
 * adds the gyroscope's turn when that is switched on. A missing player or missing controls skips
 * only its own half.
 */
#include "player/PlayerSettings.h"

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/kit/PlayerController.h"
#include "player/GunBehaviour.h"
#include "player/Movement.h"
#include "progress/SavedKeys.h"

namespace hunt {

void PlayerSettings::reflect(Reflect<PlayerSettings>& r) {
    r.field("player", &PlayerSettings::player).field("controls", &PlayerSettings::controls).field("rifle", &PlayerSettings::rifle);
}

vec2 PlayerSettings::lookScale(bool scoped) {
    float scale = SavedKeys::factor(SavedKeys::kLookSensitivity);
    if (scoped) scale *= SavedKeys::factor(SavedKeys::kScopeSensitivity);
    // Only the vertical factor changes sign, so inversion leaves sideways turning alone.
    return {scale, SavedKeys::on(SavedKeys::kInvertLook) ? -scale : scale};
}

vec2 PlayerSettings::gyroTurn(vec3 rate, float dt, float zoom) {
    constexpr float kDegreesPerRadian = 57.2957795f;
    // Converts radians per second into degrees for this step: 1 radian per second over 0.02 s,
    // with both factors at 1, turns about 1.15 degrees.
    const float k = kDegreesPerRadian * dt * SavedKeys::factor(SavedKeys::kGyroSensitivity) * zoom;
    return {-rate.y * k, rate.x * k};  // turning the device left (positive y) turns the view left
}

float PlayerSettings::zoomOf(const PlayerController& walker) {
    // The scope's slower turn, as the look axes get it.
    const auto* relay = walker.gameObject()->getComponent<Movement>();
    const Camera* view = Camera::main();
    // Without a Movement beside the controller, or without a main camera, the turn stays unscaled.
    return relay && view ? relay->lookScale(view->fieldOfView) : 1.0f;
}

void PlayerSettings::update() {
    if (PlayerController* walker = player.get()) {
        const GunBehaviour* gun = rifle.get();
        // The zoom ratio is left out because Movement already applies it to the look axes; the
        // gyroscope turn bypasses Movement and so takes it from zoomOf.
        walker->lookScale = lookScale(gun && gun->Zooming);
        if (SavedKeys::on(SavedKeys::kGyroAim)) walker->turn(gyroTurn(Input::gyroRate(), Time::deltaTime(), zoomOf(*walker)));
    }
    if (TouchControls* touch = controls.get()) {
        touch->controlScale = SavedKeys::factor(SavedKeys::kControlSize);
        touch->opacity = SavedKeys::factor(SavedKeys::kControlOpacity);
        touch->mirrored = SavedKeys::on(SavedKeys::kLeftHanded);
    }
}

}  // namespace hunt
