#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace hunt {

template <class T>
class Reflect;

class GameObject;

// What an object is made of, for the effects of a shot that strikes one of its colliders (or a
// collider of its children): a name the content chooses ("ground", "rock", "snow"…). The kit
// knows no names; a Projectile turns the name into the template of its impact.
class Surface : public Behaviour {
public:
    static void reflect(Reflect<Surface>& r);

    std::string kind;  // "" for none

    // The kind of the nearest Surface on the object or above it; "" when there is none.
    static std::string of(const GameObject* struck);
};

}  // namespace hunt
