#include "player/Hit_Head.h"

#include "platform/kit/Health.h"
#include "platform/kit/Projectile.h"

namespace hunt {

void Hit_Head::onHit(const RaycastHit& hit, Projectile& projectile) {
    if (auto* health = componentOf<Health>(root))
        health->applyDamage(3 * projectile.damage, projectile.forward() * static_cast<float>(projectile.hitForce), 2);
    playHitSound(hit.point);
    defaultHit(hit, projectile);
}

}  // namespace hunt
