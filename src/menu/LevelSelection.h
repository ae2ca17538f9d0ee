#pragma once
#include "platform/core/Core.h"

namespace hunt {

// A marker component for a level-selection object, with no behaviour: its start and frame steps
// are empty (the menu's level selection is run by MenuManager).
class LevelSelection : public Behaviour {
public:
    static void reflect(Reflect<LevelSelection>&) {}
};

}  // namespace hunt
