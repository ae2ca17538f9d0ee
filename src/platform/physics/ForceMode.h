#pragma once

namespace hunt {

// How a force or torque given to PhysicsWorld::addForce / addTorque acts on a dynamic body.
enum class ForceMode {
    Force,           // N (N·m for torque), acts through the next step only: Δv = F·dt / m
    Acceleration,    // m/s² (rad/s²), acts through the next step only, whatever the mass
    Impulse,         // N·s (N·m·s), changes the velocity at once: Δv = J / m
    VelocityChange,  // m/s (rad/s), changes the velocity at once, whatever the mass
};

}  // namespace hunt
