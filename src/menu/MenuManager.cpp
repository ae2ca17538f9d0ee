#include "menu/MenuManager.h"

namespace hunt {

int32_t MenuManager::SceneSelection = 0;
bool MenuManager::Hunt = false;

void MenuManager::reflect(Reflect<MenuManager>& r) {
    r.staticField("SceneSelection", &MenuManager::SceneSelection).staticField("Hunt", &MenuManager::Hunt);
}

}  // namespace hunt
