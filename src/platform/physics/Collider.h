#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"
#include "platform/physics/ColliderDef.h"

namespace hunt {

class Rigidbody;

// The shape of an object for collisions and ray casts. It belongs to the nearest active Rigidbody
// on its object or a parent (moving with it), or else to a static body of its own object.
// Sizes and centre are in the object's own space and grow with its world scale. A disabled
// collider, or one on an inactive object, is out of the world. Changes to any field, to the
// hierarchy or to the object's pose are picked up at the next fixed step or query.
class Collider : public Behaviour {
public:
    vec3 center = vec3(0);   // in the object's own space
    bool isTrigger = false;  // reported by ray casts and overlaps, pushes nothing
    std::string surface;     // what it is made of, named by the content ("" for unnamed): the game
                             // picks footstep and impact sounds by it
    // `enabled` (Behaviour's) is reflected too.

    // The Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Names this collider in the physics world; unique for the run, 0 until it wakes.
    uint64_t colliderId() const { return id_; }
    // The shape at this world scale (absolute values), centred on the collider's own origin.
    virtual ColliderDef shape(vec3 scale) const = 0;
    // The collider's own size fields as three numbers (unused ones 0), to tell cheaply whether
    // they changed.
    virtual vec3 dimensions() const = 0;

    void awake() override;
    void onDestroy() override;
    void onActiveChanged(bool active) override;

private:
    friend class PhysicsSystem;
    uint64_t id_ = 0;
};

}  // namespace hunt
