#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// A first-person walker: a capsule of `height` and `radius` standing on whatever collider lies
// below it. Aim turns the object about world up (yaw) and `pitchPivot` about its own X axis
// (pitch, clamped to ±maxPitch); move walks relative to the facing and slides along the trees,
// rocks and walls it meets (the blocked part of the motion projected onto the surface);
// jump leaves the ground at jumpSpeed; gravity pulls it back. Input reaches it only while a
// PlayerInput on the same object passes it (or there is none).
class PlayerController : public Behaviour {
public:
    static void reflect(Reflect<PlayerController>& r);

    float lookSpeed = 120;   // degrees per second at full deflection
    float maxPitch = 80;     // degrees up or down
    float walkSpeed = 6;     // units per second at full deflection
    float jumpSpeed = 5;     // units per second upward at take-off
    float gravity = 20;      // units per second²
    float height = 1.8f;     // units, feet to top of head
    float radius = 0.4f;     // units
    float stepHeight = 0.4f; // units: ledges lower than this are walked onto
    float maxSlope = 45;     // degrees: steeper rising ground stops the walk
    ObjectRef pitchPivot;    // the child that tilts up and down (head with the cameras); may be empty
    // The player's own factor on turning, which the game sets (its look and scope sensitivity):
    // x on yaw, y on pitch, a negative y inverting the vertical look.
    vec2 lookScale{1, 1};
    float kickSettle = 6;    // per second: how fast a kick of the view (recoil) settles back

    // Look input, right and up positive: 1 turns lookSpeed degrees a second. Applied at once with
    // the frame time, never clamped (touch axes lie in -1..1; the mouse's keep a flick's whole motion).
    void aim(vec2 look);
    // Turns by these degrees (yaw right, pitch up) at once, outside lookScale: a turn the device
    // itself made (a gyroscope). Input must pass, as for aim.
    void turn(vec2 degrees);
    // Walking input (sideways, unused, forward), each -1 to 1, for this frame.
    void move(vec3 walk);
    // Jumps when true and standing on the ground.
    void jump(bool pressed);

    // Kicks the view up by that many degrees at once (a shot's recoil); it settles back to where the
    // player aims at kickSettle per second. The aim itself (pitch) is left alone.
    void kick(float degrees);
    float kickPitch() const { return kick_; }  // degrees of kick still on the view

    float pitch() const { return pitch_; }  // degrees, positive looks up
    bool grounded() const { return grounded_; }

    void start() override;
    void update() override;

private:
    bool passes() const;
    // The nearest ground height below a point within reach (and its upward normal), or false.
    bool groundBelow(vec3 feet, float& groundY, vec3* normal = nullptr) const;
    // How far the capsule may go along a horizontal direction before something stops it, and the
    // surface it would touch there (normal left as it was when nothing does).
    float clearance(vec3 feet, vec3 direction, float wanted, vec3& normal) const;
    // Where a horizontal motion from feet ends: blocked motion slides along what it meets.
    vec3 slide(vec3 feet, vec3 motion) const;

    void tiltPivot();

    float pitch_ = 0;
    float kick_ = 0;
    float verticalSpeed_ = 0;
    bool grounded_ = false;
};

}  // namespace hunt
