/*
 * Flies a shot by casting a ray over the stretch covered in each fixed step, so a fast one does
 * not skip over a thin collider. start sets the velocity through launch and books the timed
 * removal; fixedUpdate then drives step, which applies gravity, goes through the hits and moves
 * the object. Hit zones are called and flown through, while a collider without one ends the
 * flight.
 */
#include "platform/kit/Projectile.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/kit/HitZone.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hunt {

void Projectile::reflect(Reflect<Projectile>& r) {
    r.field("speed", &Projectile::speed)
        .field("damage", &Projectile::damage)
        .field("hitForce", &Projectile::hitForce)
        .field("lifetime", &Projectile::lifetime)
        .field("useGravity", &Projectile::useGravity)
        .field("ignoreTag", &Projectile::ignoreTag)
        .field("impactPrefix", &Projectile::impactPrefix);
}

vec3 Projectile::forward() const {
    const float len = glm::length(velocity_);
    // Before launch, or at almost no speed, the velocity has no usable direction, so the object's
    // own facing stands in.
    return len > 1e-6f ? velocity_ / len : transform().forward();
}

void Projectile::launch() {
    velocity_ = transform().forward() * speed;
    // Forgetting the struck objects lets a relaunched shot hit them again.
    struck_.clear();
    stopped_ = false;
}

void Projectile::start() {
    launch();
    GameObject::destroy(gameObject(), lifetime);
    keepSound();
}

void Projectile::update() { keepSound(); }

void Projectile::keepSound() {
    if (auto* audio = gameObject()->getComponent<AudioSource>()) audio->enabled = AudioSettings::effectsOn();
}

// At the default speed of 250, one step covers 250 * 0.02 = 5 units.
void Projectile::fixedUpdate() { step(0.02f); }

void Projectile::impact(const RaycastHit& hit) const {
    if (impactPrefix.empty()) return;
    const std::string kind = hit.collider ? hit.collider->surface : std::string();
    if (kind.empty()) return;
    const vec3 facing = glm::dot(hit.normal, hit.normal) > 0 ? hit.normal : vec3(0, 1, 0);
    GameObject::instantiate(Resources::load(impactPrefix + kind), hit.point, lookRotation(facing));
}

void Projectile::step(float dt) {
    if (stopped_) return;
    GameObject* self = gameObject();
    // Gravity is added before the stretch is measured, so the ray and the final move cover the
    // same path.
    if (useGravity) velocity_ += Physics::gravity() * dt;
    const vec3 from = transform().position();
    const vec3 travel = velocity_ * dt;
    const float distance = glm::length(travel);
    if (distance <= 0) return;
    // Every collider over this step's stretch, nearest first.
    for (const RaycastHit& hit : Physics::raycastAll(from, travel, distance, false)) {
        // The handler of a nearer hit may have removed this projectile.
        if (self->removed()) return;
        GameObject* struck = hit.gameObject;
        if (struck->transform().isChildOf(self)) continue;
        if (!ignoreTag.empty()) {
            const GameObject* top = struck;
            while (top->transform().parent()) top = top->transform().parent();
            if (top->tag() == ignoreTag) continue;
        }
        HitZone* zone = nullptr;
        for (const auto& c : struck->components())
            if ((zone = dynamic_cast<HitZone*>(c.get()))) break;
        if (!zone) {
            // Something solid without a zone ends the flight here.
            transform().setPosition(hit.point);
            // Makes further step calls return at once until launch resets it.
            stopped_ = true;
            impact(hit);
            GameObject::destroy(self);
            return;
        }
        const ObjectRef ref = struck->ref();
        // Objects are remembered, not single colliders: one met again, in this step or a later
        // one, is flown through without calling its zones twice.
        if (std::find(struck_.begin(), struck_.end(), ref) != struck_.end()) continue;
        struck_.push_back(ref);
        // An object may carry several zones, and each of them gets the hit.
        for (const auto& c : struck->components())
            if (auto* z = dynamic_cast<HitZone*>(c.get())) z->onHit(hit, *this);
    }
    // The check inside the loop runs before each hit, so a removal by the last handler is caught
    // here.
    if (self->removed()) return;
    transform().setPosition(from + travel);
    transform().setRotation(lookRotation(velocity_));
}

}  // namespace hunt
