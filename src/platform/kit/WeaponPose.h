#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// The procedural poses of a first-person weapon, driven by the Animator on the same object:
// "shoot" kicks it back and up, "zoom" raises it to the eye, "walk" sways it, "aim" and "aimY"
// let it lag a little behind a turning view; after each shot the bolt part works back and home. Each pose eases in and out at `ease` per second
// around the object's local pose at start.
class WeaponPose : public Behaviour {
public:
    static void reflect(Reflect<WeaponPose>& r);

    float ease = 12;                 // per second
    vec3 recoil{0, 0.01f, -0.06f};   // units of kick while "shoot"
    float recoilPitch = 6;           // degrees up while "shoot"
    vec3 raised{-0.22f, 0.12f, 0};   // units moved toward the eye while "zoom"
    float swayWidth = 0.015f;        // units either side while "walk"
    float swayRate = 9;              // radians per second of the walk sway
    vec3 lag{-0.02f, -0.015f, 0};    // units of lag while "aim" (x) and "aimY" (y)
    ObjectRef bolt;                  // the part that cycles after each shot (a child); may be empty
    vec3 boltTravel{0, 0, -0.12f};   // local units the bolt goes back at the middle of a cycle
    float boltTime = 0.1f;           // seconds of one cycle: back and home again

    // Starts one cycle of the bolt (the rifle calls it after each shot).
    void cycleBolt();
    bool cycling() const { return boltAge_ < boltTime; }

    void start() override;
    void update() override;

private:
    vec3 restPosition_{0};
    quat restRotation_{1, 0, 0, 0};
    float shoot_ = 0, zoom_ = 0, walk_ = 0, aimX_ = 0, aimY_ = 0;  // each 0 to 1
    float phase_ = 0;
    vec3 boltRest_{0};
    float boltAge_ = 1e9f;  // seconds into the current cycle (past boltTime: at rest)
};

}  // namespace hunt
