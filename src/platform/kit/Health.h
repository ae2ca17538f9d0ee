#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// The hit points of an animal. When damage uses them up, the animal's object is replaced at
// once by one of its dead-body templates, placed and posed like it and pushed by the shot; every
// later call is ignored, so one shot through two zones replaces the animal only once.
class Health : public Component {
public:
    static void reflect(Reflect<Health>& r);

    int hitPoints = 25;                   // what is left; at 0 or below the animal is dead
    std::vector<std::string> deadBodies;  // template resource names by dead-body index (0, 1, 2…)

    // Takes amount hit points. At 0 or below: the dead body deadBodies[deadBody] (the last one when
    // the index is past the end; none when the list is empty) appears at the animal's pose, gets
    // the push as an impulse (N·s) on its Rigidbody, and the animal's object is removed now.
    void applyDamage(int amount, vec3 push, int deadBody);
    bool dead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace hunt
