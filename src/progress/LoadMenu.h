#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The start-up scene's wait: 6 s after it starts, the menu scene (index 1) loads.
class LoadMenu : public Behaviour {
public:
    static void reflect(Reflect<LoadMenu>&) {}
    void start() override { startCoroutine(LoadMen()); }

    // Waits 2 s, then 4 s more, then loads scene index 1.
    Routine LoadMen();
};

}  // namespace hunt
