#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace hunt {

// The loading-screen animation: one randomly chosen bullet hole appears each second, six times.
// A repeated draw shows nothing new that second; holes are never switched off again.
class Loading : public Behaviour {
public:
    // The bullet-hole pictures; positions 0 to 5 are used.
    std::vector<ObjectRef> bulletHoles;
    // The position drawn last.
    int32_t index = 0;

    static void reflect(Reflect<Loading>& r);
    void start() override;

    // Six times: draw a position 0 to 5, show that hole, wait 1 s.
    Routine Wait();
};

}  // namespace hunt
