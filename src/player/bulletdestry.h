#pragma once
#include "platform/core/Core.h"

namespace hunt {

// Removes its object one second after the object's first frame (the first request decides).
class bulletdestry : public Behaviour {
public:
    static void reflect(Reflect<bulletdestry>&) {}
    void update() override { GameObject::destroy(gameObject(), 1); }
};

}  // namespace hunt
