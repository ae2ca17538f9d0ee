#pragma once
#include <string>

namespace hunt {

class Engine;

// Registers every platform component type (UI, physics, animation, audio, rendering…).
void registerPlatformTypes();

// Adds the runtime services that follow input, UI and any script player, in frame order:
// terrain, physics, navigation, animation, audio, ads. contentDir locates heightmaps and sounds;
// navCacheDir keeps baked navmeshes between runs ("" bakes every time).
void addRuntimeSystems(Engine& engine, const std::string& contentDir, const std::string& navCacheDir = {});

}  // namespace hunt
