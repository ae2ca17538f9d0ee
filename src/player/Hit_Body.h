#pragma once
#include "platform/core/Core.h"
#include "platform/kit/HitZone.h"

namespace hunt {

// The body zone of a stag: marks the stag dead when its collider's object holds the death
// marker, takes the projectile's damage (leaving one of the DeadBody::kBodyShots body-shot dead
// bodies at random), sounds at the hit point and shows the impact.
class Hit_Body : public HitZone {
public:
    static void reflect(Reflect<Hit_Body>& r) { reflectZone(r); }
    void onHit(const RaycastHit& hit, Projectile& projectile) override;
};

}  // namespace hunt
