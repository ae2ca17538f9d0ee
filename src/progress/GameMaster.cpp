#include "progress/GameMaster.h"

namespace hunt {

int32_t GameMaster::LevelNo = 0;

void GameMaster::reflect(Reflect<GameMaster>& r) {
    r.staticField("LevelNo", &GameMaster::LevelNo);
    r.field("LoadingPanel", &GameMaster::LoadingPanel);
    r.handler("JLevel1", &GameMaster::JLevel1).handler("JLevel2", &GameMaster::JLevel2);
    r.handler("JLevel3", &GameMaster::JLevel3).handler("JLevel4", &GameMaster::JLevel4);
    r.handler("JLevel5", &GameMaster::JLevel5).handler("JLevel6", &GameMaster::JLevel6);
    r.handler("DLevel1", &GameMaster::DLevel1).handler("DLevel2", &GameMaster::DLevel2);
    r.handler("DLevel3", &GameMaster::DLevel3).handler("DLevel4", &GameMaster::DLevel4);
    r.handler("DLevel5", &GameMaster::DLevel5).handler("DLevel6", &GameMaster::DLevel6);
    r.handler("MLevel1", &GameMaster::MLevel1).handler("MLevel2", &GameMaster::MLevel2);
    r.handler("MLevel3", &GameMaster::MLevel3).handler("MLevel4", &GameMaster::MLevel4);
    r.handler("MLevel5", &GameMaster::MLevel5).handler("MLevel6", &GameMaster::MLevel6);
    r.handler("SLevel1", &GameMaster::SLevel1).handler("SLevel2", &GameMaster::SLevel2);
    r.handler("SLevel3", &GameMaster::SLevel3).handler("SLevel4", &GameMaster::SLevel4);
    r.handler("SLevel5", &GameMaster::SLevel5).handler("SLevel6", &GameMaster::SLevel6);
}

void GameMaster::start() {
    if (LoadingPanel) LoadingPanel->setActive(false);
}

void GameMaster::launch(int levelNo) {
    LevelNo = levelNo;
    startCoroutine(LoadLevel());
}

Routine GameMaster::LoadLevel() {
    if (LoadingPanel) LoadingPanel->setActive(true);
    co_await WaitForSeconds{2};
    co_await WaitForSeconds{1};
    SceneManager::loadScene("1");
}

}  // namespace hunt
