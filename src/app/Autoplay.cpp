#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace hunt {

namespace {

constexpr float kBodyHeight = 1.3f;      // units above a stag's feet: the middle of its body
constexpr float kShotSpeed = 250;        // units per second of the rifle's shot
constexpr float kLookDegreesPerFrame = 2;  // what full deflection turns in one frame at 60 fps, unzoomed
constexpr float kUnzoomedFieldOfView = 60;  // degrees: the hunt camera's view without the scope
constexpr float kFiringRange = 45;       // units: closer than this the bot stops and shoots
constexpr float kBodyHalfWidth = 0.3f;
constexpr int kPatienceFrames = 20;     // frames a blocked line of fire is waited out (a stag walks clear)
constexpr int kSideStepFrames = 150;    // frames of stepping one way before trying the other   // units of body either side of the aim point that count as on target

float degrees(float radians) { return radians * 57.29578f; }

float wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}

float yawOf(vec3 v) { return degrees(std::atan2(v.x, v.z)); }
float pitchOf(vec3 v) { return degrees(std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z))); }

}  // namespace

Autoplay::Autoplay(Engine& engine, InputSystem& input) : engine_(engine), input_(input) {}

void Autoplay::sceneLoaded() {
    zoomed_ = false;
    pressCooldown_ = 0;
    pressing_ = false;
    lastSeen_.clear();
    blockedFrames_ = 0;
}

void Autoplay::idle() {
    InputState& next = input_.next();
    for (const char* axis : {"Mouse X", "Mouse Y", "Horizontal", "Vertical"}) next.axisOverrides[axis] = 0;
    next.buttonOverrides["Fire1"] = false;
    next.buttonOverrides["Fire3"] = false;
    pressing_ = false;
}

Autoplay::Aim Autoplay::aimAt(GameObject& player, GameObject& camera, GameObject& stag) {
    const vec3 eye = camera.transform().position();
    vec3 point = stag.transform().position() + vec3(0, kBodyHeight, 0);
    // Lead a moving stag by its speed over the shot's flight.
    const uint64_t id = stag.id();
    const float dt = std::max(engine_.clock().deltaTime, 1e-4f);
    if (auto it = lastSeen_.find(id); it != lastSeen_.end()) {
        const vec3 velocity = (stag.transform().position() - it->second) / dt;
        point += velocity * (glm::distance(eye, point) / kShotSpeed + dt);
    }
    const vec3 to = point - eye;
    Aim aim;
    aim.distance = glm::length(to);
    // Control acts on the body's facing; the camera follows it with a lag.
    aim.yawError = wrap(yawOf(to) - yawOf(player.transform().forward()));
    aim.pitchError = pitchOf(to) - pitchOf(camera.transform().forward());
    aim.clear = true;
    for (const RaycastHit& hit : Physics::raycastAll(eye, to, aim.distance, false)) {
        if (hit.gameObject->transform().isChildOf(&player)) continue;
        aim.clear = hit.gameObject->transform().isChildOf(&stag);
        break;
    }
    return aim;
}

void Autoplay::input() {
    // Frames while the scope button is down are followed by a frame with it up.
    if (pressCooldown_ > 0) --pressCooldown_;
    GameObject* player = GameObject::findWithTag("Player");
    Camera* cam = Camera::main();
    if (!player || !cam) return;
    GameObject& camera = *cam->gameObject();
    // The nearest stag in clear sight, else the nearest of all.
    GameObject* stag = nullptr;
    Aim aim;
    float best = 0;
    for (GameObject* s : GameObject::findGameObjectsWithTag("Enemy")) {
        const Aim a = aimAt(*player, camera, *s);
        const float score = a.distance + (a.clear ? 0 : 1000);
        if (!stag || score < best) stag = s, aim = a, best = score;
    }
    std::map<uint64_t, vec3> seen;
    for (GameObject* s : GameObject::findGameObjectsWithTag("Enemy")) seen[s->id()] = s->transform().position();
    lastSeen_.swap(seen);
    if (!stag) {
        idle();
        return;
    }

    InputState& next = input_.next();
    // Through the scope a deflection turns slower by the zoom (the field of view over the unzoomed
    // one): ask for as much more, so the view closes half of the error each frame either way.
    const float zoom = std::clamp(cam->fieldOfView / kUnzoomedFieldOfView, 0.05f, 1.0f);
    const float perFrame = 2 * kLookDegreesPerFrame * zoom;
    next.axisOverrides["Mouse X"] = std::clamp(aim.yawError / perFrame, -1.0f, 1.0f);
    // A player who chose an inverted look pushes the other way to look up, and so does the bot.
    const PlayerController* walker = player->getComponent<PlayerController>();
    const float upward = walker && walker->lookScale.y < 0 ? -1.0f : 1.0f;
    next.axisOverrides["Mouse Y"] = upward * std::clamp(aim.pitchError / perFrame, -1.0f, 1.0f);

    // Close in while facing it; step sideways while something stands in the line of fire.
    blockedFrames_ = aim.clear ? 0 : blockedFrames_ + 1;
    // Blocked: step sideways, trying the other side now and then.
    if (blockedFrames_ > 0 && blockedFrames_ % kSideStepFrames == 0) sideStep_ = -sideStep_;
    const bool facing = std::abs(aim.yawError) < 30;
    const bool blocked = blockedFrames_ > kPatienceFrames;
    next.axisOverrides["Vertical"] = facing && !blocked && aim.distance > kFiringRange ? 1.0f : 0.0f;
    next.axisOverrides["Horizontal"] = blocked ? static_cast<float>(sideStep_) : 0.0f;

    // Scope up once roughly on target, down while turning far.
    const bool wantZoom = std::abs(aim.yawError) < 12 && aim.distance < kFiringRange + 10;
    const bool wantUnzoom = std::abs(aim.yawError) > 45;
    if (pressing_) {
        next.buttonOverrides["Fire3"] = false;
        pressing_ = false;
    } else if (pressCooldown_ == 0 && ((wantZoom && !zoomed_) || (wantUnzoom && zoomed_))) {
        next.buttonOverrides["Fire3"] = true;
        pressing_ = true;
        zoomed_ = !zoomed_;
        pressCooldown_ = 20;
    } else {
        next.buttonOverrides["Fire3"] = false;
    }

    // Fire while the view's centre lies on the body.
    const float tolerance = degrees(std::atan2(kBodyHalfWidth, std::max(aim.distance, 1.0f)));
    const vec3 to = stag->transform().position() + vec3(0, kBodyHeight, 0) - camera.transform().position();
    const float viewYawError = std::abs(wrap(yawOf(to) - yawOf(camera.transform().forward())));
    const bool onTarget = viewYawError < tolerance && std::abs(aim.pitchError) < tolerance;
    next.buttonOverrides["Fire1"] = zoomed_ && aim.clear && onTarget && aim.distance < kFiringRange + 10;
}

}  // namespace hunt
