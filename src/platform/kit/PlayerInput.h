#pragma once
#include "platform/core/Behaviour.h"

namespace hunt {

template <class T>
class Reflect;

// The switch between the controls and the player controller on the same object: while it is
// disabled (or its object inactive) the controller's aim, move and jump calls read as idle.
// While it passes and time runs (time scale above 0), it asks the window to hold the mouse for
// looking; menus, panels and dialogs switch it off or stop time, and the cursor comes back.
class PlayerInput : public Behaviour {
public:
    static void reflect(Reflect<PlayerInput>& r);
    // Whether control input may reach the controller now.
    bool passes() const { return isActiveAndEnabled(); }

    void update() override;
};

}  // namespace hunt
