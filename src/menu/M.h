#pragma once
#include "platform/core/Core.h"

namespace hunt {

// A marker component of the menu content with no behaviour: its start and frame steps are empty.
class M : public Behaviour {
public:
    static void reflect(Reflect<M>&) {}
};

}  // namespace hunt
