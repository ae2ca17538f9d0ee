#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// A short visual effect (a muzzle flash, the puff a shot raises): its object grows from its scale
// to `growth` times it over `visibleTime` seconds of game time from its first frame, then its
// children (the visible parts) switch off; the object itself stays until something removes it
// (bulletdestry, say). An AudioSource on the object plays once at the start while AudioSettings
// says effects are on.
class Burst : public Behaviour {
public:
    static void reflect(Reflect<Burst>& r);

    float visibleTime = 0.05f;  // seconds
    float growth = 1;           // scale at the end over the scale at the start

    // Whether the visible parts still show.
    bool showing() const { return showing_; }

    void start() override;
    void update() override;

private:
    float age_ = 0;
    vec3 scale_{1};
    bool showing_ = true;
};

}  // namespace hunt
