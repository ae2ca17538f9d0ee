#pragma once
#include "platform/core/Core.h"

namespace hunt {

// A button target of the classic hunts: back to the classic title screen.
class GameOver : public Behaviour {
public:
    static void reflect(Reflect<GameOver>& r);
    // Loads classic scene 0, the title.
    void Restart();
};

}  // namespace hunt
