#pragma once
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

namespace hunt {

class Engine;
class GameObject;
class Scene;

// Bakes each scene's navmesh when the scene loads: the walkable ground of its NavSurface and
// NavGroundSource components (terrains) with its NavObstacle and NavObstacleSource components
// (scattered trunks and rocks) cut out, from a cache under cacheDir when the inputs are unchanged.
// It also points the crowd's focus at the first active object with a NavFocus.
class NavSceneBaker : public EngineSystem {
public:
    // cacheDir "" bakes every time.
    NavSceneBaker(Engine& engine, std::string cacheDir = {});

    void sceneLoaded() override;

    // The navigation inputs of a scene's objects.
    static NavGeometry gather(const Scene& scene);
    // The first active object carrying a NavFocus, or null.
    static const GameObject* focusOf(const Scene& scene);
    // Milliseconds the last bake (or cache load) took.
    double lastBakeMs() const { return lastBakeMs_; }

private:
    Engine& engine_;
    std::string cacheDir_;
    NavBuildSettings settings_;
    double lastBakeMs_ = 0;
};

}  // namespace hunt
