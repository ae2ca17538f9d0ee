#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Reflect.h"
#include "platform/core/Types.h"
#include "platform/core/Value.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

class Projectile;

// The base of every hit zone: a component on a collider that a Projectile calls when it strikes
// that collider. A zone names the root object it damages (`root`; left empty, the top object of
// the zone's hierarchy, taken when the zone wakes), its hit sounds and its impact effect.
class HitZone : public Behaviour {
public:
    ObjectRef root;                      // the animal this zone belongs to
    std::vector<std::string> hitSounds;  // files under content/sounds/, one picked at random per hit
    Prefab hitEffect;                    // template placed at the hit point by the default handling; may be empty

    // Content fields every zone class reflects (call it from a derived class's reflect).
    template <class T>
    static void reflectZone(Reflect<T>& r) {
        r.field("root", static_cast<ObjectRef T::*>(&HitZone::root))
            .field("hitSounds", static_cast<std::vector<std::string> T::*>(&HitZone::hitSounds)).names(FieldFile::Sound)
            .field("hitEffect", static_cast<Prefab T::*>(&HitZone::hitEffect));
    }

    // Called by the projectile that struck this zone's collider. A zone class replaces it; the
    // base only runs the default handling.
    virtual void onHit(const RaycastHit& hit, Projectile& projectile);
    // The impact effect at the hit point, facing along the surface normal.
    void defaultHit(const RaycastHit& hit, Projectile& projectile);
    // One of hitSounds at a world point; silent while AudioSettings says effects are off.
    // Returns whether a sound was started.
    bool playHitSound(vec3 point);

    void awake() override;
};

}  // namespace hunt
