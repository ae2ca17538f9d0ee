#pragma once
#include "platform/core/Core.h"
#include "platform/kit/HitZone.h"

namespace hunt {

// The head zone of a stag: three times the projectile's damage (dead-body variant 2), a sound
// at the hit point and the impact. It never touches the death marker.
class Hit_Head : public HitZone {
public:
    static void reflect(Reflect<Hit_Head>& r) { reflectZone(r); }
    void onHit(const RaycastHit& hit, Projectile& projectile) override;
};

}  // namespace hunt
