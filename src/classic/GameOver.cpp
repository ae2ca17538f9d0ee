/*
 * Registers Restart as a named handler that loads scene 0 rather than the current scene.
 */
#include "classic/GameOver.h"

namespace hunt {

void GameOver::reflect(Reflect<GameOver>& r) { r.handler("Restart", &GameOver::Restart); }

void GameOver::Restart() { SceneManager::loadScene(0); }

}  // namespace hunt
