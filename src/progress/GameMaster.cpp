/*
 * Registers a launch handler for each catalogue row; a launch records its level in statics, then a
 * coroutine shows the panel, waits and loads the hunt.
 */
#include "progress/GameMaster.h"

#include "progress/LevelCatalogue.h"

namespace hunt {

int32_t GameMaster::LevelNo = 0;
bool GameMaster::LaunchedFromMenu = false;

void GameMaster::reflect(Reflect<GameMaster>& r) {
    r.staticField("LevelNo", &GameMaster::LevelNo);
    r.field("LoadingPanel", &GameMaster::LoadingPanel);
    // Each handler captures its own copy of the level number, so it needs nothing from the loop
    // later.
    for (const LevelInfo& level : LevelCatalogue::all())
        r.handler(level.launchHandler, [n = level.levelNo](GameMaster& m) { m.launch(n); });
}

void GameMaster::start() {
    if (LoadingPanel) LoadingPanel->setActive(false);
}

void GameMaster::launch(int levelNo) {
    // Both statics are set before the coroutine starts, so they are ready when the hunt scene
    // loads.
    LevelNo = levelNo;
    LaunchedFromMenu = true;
    startCoroutine(LoadLevel());
}

Routine GameMaster::LoadLevel() {
    if (LoadingPanel) LoadingPanel->setActive(true);
    co_await WaitForSeconds{2};
    co_await WaitForSeconds{1};
    SceneManager::loadScene("1");
}

}  // namespace hunt
