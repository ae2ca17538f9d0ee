/*
 * Turns a projectile's strike on the body zone into a tally entry, damage, a sound, the impact and
 * the rifle's marker, in that order.
 */
#include "player/Hit_Body.h"

#include "hunt/DeathStag.h"
#include "hunt/HuntTally.h"
#include "platform/kit/Health.h"
#include "platform/kit/Projectile.h"
#include "player/DeadBody.h"
#include "player/GunBehaviour.h"

namespace hunt {

void Hit_Body::onHit(const RaycastHit& hit, Projectile& projectile) {
    HuntTally::struck(projectile.gameObject()->id(), false);
    if (auto* marker = hit.gameObject ? hit.gameObject->getComponent<DeathStag>() : nullptr) marker->Death = true;
    // A root without Health skips only the damage; the sound, impact and marker still follow.
    if (auto* health = componentOf<Health>(root))
        health->applyDamage(projectile.damage, projectile.forward() * static_cast<float>(projectile.hitForce),
                            Random::range(0, DeadBody::kBodyShots));
    playHitSound(hit.point);
    defaultHit(hit, projectile);
    if (GunBehaviour* rifle = GunBehaviour::inPlay()) rifle->markHit(false);
}

}  // namespace hunt
