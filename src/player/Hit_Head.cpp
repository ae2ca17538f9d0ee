/*
 * Handles a strike on the head zone, passing true to both the tally and the rifle's marker so that
 * it counts as a head hit.
 */
#include "player/Hit_Head.h"

#include "hunt/HuntTally.h"
#include "platform/kit/Health.h"
#include "platform/kit/Projectile.h"
#include "player/DeadBody.h"
#include "player/GunBehaviour.h"

namespace hunt {

void Hit_Head::onHit(const RaycastHit& hit, Projectile& projectile) {
    HuntTally::struck(projectile.gameObject()->id(), true);
    // A projectile of damage 10 takes 30 here, while its push stays unmultiplied.
    if (auto* health = componentOf<Health>(root))
        health->applyDamage(kDamageFactor * projectile.damage, projectile.forward() * static_cast<float>(projectile.hitForce),
                            DeadBody::kHeadShot);
    playHitSound(hit.point);
    defaultHit(hit, projectile);
    if (GunBehaviour* rifle = GunBehaviour::inPlay()) rifle->markHit(true);
}

}  // namespace hunt
