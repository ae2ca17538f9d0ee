/*
 * The waits run one after the other, so the load comes last.
 */
#include "progress/LoadMenu.h"

namespace hunt {

Routine LoadMenu::LoadMen() {
    co_await WaitForSeconds{2};
    co_await WaitForSeconds{4};
    SceneManager::loadScene(1);
}

}  // namespace hunt
