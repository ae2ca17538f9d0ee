#pragma once
#include "platform/core/Core.h"

namespace hunt {

// A marker component left from testing the ad service, with no behaviour: its start and frame steps are empty.
class Adtest : public Behaviour {
public:
    static void reflect(Reflect<Adtest>&) {}
};

}  // namespace hunt
