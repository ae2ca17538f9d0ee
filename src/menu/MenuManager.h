#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The menu scene's controller. For now it carries only the two menu values that cross scene
// loads; the menu's behaviour is built on them.
class MenuManager : public Behaviour {
public:
    // The menu page to show: 0 main menu, 1 level selection, 3 quit confirmation.
    static int32_t SceneSelection;
    // The hunt-start panel is shown instead of the scene buttons.
    static bool Hunt;

    static void reflect(Reflect<MenuManager>& r);
};

}  // namespace hunt
