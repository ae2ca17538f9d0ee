#pragma once
#include "platform/core/Core.h"

namespace hunt {

// Spins a showroom rifle about its own vertical axis at 20.5 degrees per second of game time.
class GunRotate : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20.5f;

    static void reflect(Reflect<GunRotate>&) {}
    void update() override { transform().rotate(vec3(0, 1, 0), kDegreesPerSecond * Time::deltaTime()); }
};

}  // namespace hunt
