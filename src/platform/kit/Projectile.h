#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;
struct RaycastHit;

// A shot in flight. From its first fixed step it moves itself along its forward direction at
// `speed`, falling under the physics gravity, and faces along its flight. Each fixed step it
// casts a ray over the stretch it covers: every hit zone on a struck collider has its hit handler
// called (once per zone for the projectile's whole life, nearest first); the first struck
// collider without a zone (ground, rock, tree) stops it and removes it, leaving the impact of
// that collider's surface. Colliders of its own
// hierarchy, of a hierarchy topped by an object tagged ignoreTag, and triggers are passed
// through. It removes itself `lifetime` seconds after it starts.
// An AudioSource on its object is kept enabled only while AudioSettings says effects are on.
class Projectile : public Behaviour {
public:
    static void reflect(Reflect<Projectile>& r);

    float speed = 250;     // units per second at launch, along the forward direction
    int damage = 10;       // hit points taken per zone struck (before the zone's own factor)
    int hitForce = 40;     // strength of the push a killed animal's body gets
    float lifetime = 3;    // seconds of game time before it removes itself
    bool useGravity = true;
    std::string ignoreTag;  // colliders of a hierarchy whose top object has this tag are passed through ("" none)
    // Where the flight ends on a collider without a zone, the template impactPrefix + the struck
    // collider's surface ("Impact_" + "rock") is placed at the point, facing out of the surface.
    // "" (or a collider with no surface named): no impact.
    std::string impactPrefix;

    // The direction of flight (unit length).
    vec3 forward() const;
    vec3 velocity() const { return velocity_; }
    // Sets off from the current pose at `speed`, as if new: nothing struck yet (start calls it).
    void launch();
    // One step of flight of dt seconds with its ray cast (fixedUpdate calls it with 0.02).
    void step(float dt);

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void keepSound();
    void impact(const RaycastHit& hit) const;

    vec3 velocity_ = vec3(0);
    std::vector<ObjectRef> struck_;  // objects whose zones have been called
    bool stopped_ = false;
};

}  // namespace hunt
