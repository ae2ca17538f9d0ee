#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/physics/ForceMode.h"

namespace hunt {

template <class T>
class Reflect;

// Puts an object under the physics simulation with its colliders and those of its children.
// Dynamic (not kinematic): the simulation moves the object, writing its world pose after each
// fixed step; moving it in code teleports it. Kinematic: the object moves only as code moves it,
// and pushes dynamic bodies. Field changes take effect at the next fixed step, query or call below.
class Rigidbody : public Component {
public:
    static void reflect(Reflect<Rigidbody>& r);

    float mass = 1.0f;          // kg, above 0 (smaller values count as 0.001)
    float drag = 0.0f;          // per second, 0 or above: each step scales velocity by 1 / (1 + dt·drag)
    float angularDrag = 0.05f;  // per second, 0 or above, the same for spin
    // Rad/s: a faster spin is cut to this after each fixed step, so that a strong one-off torque on
    // a small body (a spent shell) cannot fling it off the ground it lands on; 0 leaves it free.
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool isKinematic = false;

    // A push on a dynamic body (nothing while kinematic); Force and Acceleration act through the
    // next fixed step only. The fields above apply first, so a body just made dynamic is pushed.
    void addForce(vec3 force, ForceMode mode = ForceMode::Force);
    // As addForce, at a world point, so that it also spins the body.
    void addForceAtPosition(vec3 force, vec3 position, ForceMode mode = ForceMode::Force);
    // World axis times magnitude (N·m for Force).
    void addTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    // Units per second; zero while the object is inactive.
    vec3 velocity() const;
    void setVelocity(vec3 velocity);
    // Radians per second about the world axes.
    vec3 angularVelocity() const;
    void setAngularVelocity(vec3 velocity);
    // At rest and no longer simulated until something touches it.
    bool isSleeping() const;

    void awake() override;
    void onDestroy() override;
    void onActiveChanged(bool active) override;
};

}  // namespace hunt
