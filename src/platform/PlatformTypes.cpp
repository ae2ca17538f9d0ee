/*
 * Start-up in two independent halves: one fills the shared TypeRegistry with component types, the
 * other hands an engine its runtime systems, which the engine then owns. Both belong before the
 * first scene loads, because components look up their type and their system as they are created
 * and woken.
 */
#include "platform/PlatformTypes.h"

#include "platform/ads/AdService.h"
#include "platform/ads/AdsTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/kit/KitTypes.h"
#include "platform/minimap/MinimapTypes.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/terrain/TerrainSystem.h"
#include "platform/terrain/TerrainTypes.h"
#include "platform/ui/UiTypes.h"

namespace hunt {

void registerPlatformTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    registerUiTypes(r);
    registerPhysicsTypes(r);
    registerAnimTypes(r);
    registerAudioTypes(r);
    registerAdsTypes(r);
    registerRenderTypes(r);
    registerNavTypes(r);
    registerKitTypes(r);
    registerInputTypes(r);
    registerMinimapTypes(r);
    registerTerrainTypes(r);
}

void addRuntimeSystems(Engine& engine, const std::string& contentDir, const std::string& navCacheDir) {
    engine.addSystem(std::make_unique<TerrainSystem>(contentDir));
    engine.addSystem(std::make_unique<PhysicsSystem>());
    // Added ahead of the animation system, which relies on agents having moved already in the same
    // frame.
    engine.addSystem(std::make_unique<NavSystem>());
    engine.addSystem(std::make_unique<NavSceneBaker>(engine, navCacheDir));
    // Animation steps after navigation so a frame's pose follows that frame's agent move.
    engine.addSystem(std::make_unique<AnimationSystem>());
    // Sounds come from the "sounds" folder under contentDir, while the terrain system above gets
    // contentDir itself.
    engine.addSystem(std::make_unique<AudioSystem>(engine, contentDir + "/sounds"));
    // The ad service looks for the input system as it is constructed, to become its gate; if there
    // is none yet, it tries again from its own input() step.
    engine.addSystem(std::make_unique<AdService>(engine));
    engine.addSystem(std::make_unique<GuiSystem>(engine));
}

}  // namespace hunt
