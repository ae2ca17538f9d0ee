/*
 * Gives hit zones their shared behaviour: awake settles the root object, onHit places the impact
 * effect unless a derived class overrides it, and playHitSound is left for derived handlers, as
 * the default handling makes no sound.
 */
#include "platform/kit/HitZone.h"

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace hunt {

namespace {
constexpr float kSoundObjectLife = 2;  // seconds a hit sound's carrier stays
}  // namespace

void HitZone::awake() {
    // A root that is already alive is kept; otherwise the climb below ends at the object without a
    // parent.
    if (root.alive()) return;
    GameObject* top = gameObject();
    while (top->transform().parent()) top = top->transform().parent();
    root = top->ref();
}

void HitZone::onHit(const RaycastHit& hit, Projectile& projectile) { defaultHit(hit, projectile); }

void HitZone::defaultHit(const RaycastHit& hit, Projectile&) {
    if (hitEffect.empty()) return;
    // A zero normal gives no direction to face, so the effect points up instead.
    const vec3 facing = glm::dot(hit.normal, hit.normal) > 0 ? hit.normal : vec3(0, 1, 0);
    GameObject::instantiate(hitEffect, hit.point, lookRotation(facing));
}

bool HitZone::playHitSound(vec3 point) {
    if (!AudioSettings::effectsOn() || hitSounds.empty()) return false;
    const std::string& clip = hitSounds[static_cast<size_t>(Random::range(0, static_cast<int>(hitSounds.size())))];
    // The sound plays from an object of its own, so it does not depend on the struck one, which
    // the same hit may destroy.
    GameObject* carrier = gameObject()->scene().create("HitSound");
    carrier->transform().setPosition(point);
    auto* source = carrier->addComponent<AudioSource>();
    source->clip = clip;
    source->play();
    GameObject::destroy(carrier, kSoundObjectLife);
    return true;
}

}  // namespace hunt
