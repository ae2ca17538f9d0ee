#pragma once
#include "platform/core/Core.h"
#include "platform/kit/HitZone.h"

namespace hunt {

// The head zone of a stag: kDamageFactor times the projectile's damage (leaving the head-shot dead
// body, DeadBody::kHeadShot), a sound at the hit point and the impact. It never touches the death
// marker.
class Hit_Head : public HitZone {
public:
    // How many times the projectile's damage a head hit takes. With the stag's hit points and the
    // bullet's damage (STAG_HIT_POINTS and BULLET_DAMAGE in tools/make-hunt-scene) it decides how many
    // head hits fell a stag: a designer raises it to reward aiming at the head more.
    static constexpr int kDamageFactor = 3;

    static void reflect(Reflect<Hit_Head>& r) { reflectZone(r); }
    void onHit(const RaycastHit& hit, Projectile& projectile) override;
};

}  // namespace hunt
