/*
 * Fills the shared type registry with the game's component classes, tying each one to a text name.
 * A single call to registerGameTypes does it all in sequence: a one-time guard, the platform's own
 * types, the routing of the sound switch, then the game's classes group by group. The only state
 * kept here is the guard; everything else lives in the registry.
 */
#include "game/GameTypes.h"

#include "classic/GameMaster1.h"
#include "classic/GameOver.h"
#include "classic/LevelCompeletedOrGameOver.h"
#include "classic/LevelSelection_D.h"
#include "classic/MainManu.h"
#include "classic/WolfRoam.h"
#include "hunt/DeathStag.h"
#include "hunt/DesertStag.h"
#include "hunt/HerdCall.h"
#include "hunt/HuntResults.h"
#include "hunt/JungleSTAG.h"
#include "hunt/CallIndicator.h"
#include "hunt/HuntBriefing.h"
#include "hunt/LowTimeClock.h"
#include "hunt/MasterChild.h"
#include "hunt/MountSTAG.h"
#include "hunt/SnowStag.h"
#include "hunt/Spawaner.h"
#include "menu/Adtest.h"
#include "menu/CamRotate.h"
#include "menu/CameraMovements.h"
#include "menu/DrawGizmozz.h"
#include "menu/DrawGizmozz1.h"
#include "menu/GunRotate.h"
#include "menu/GunStoreManager.h"
#include "menu/LevelSelection.h"
#include "menu/LevelStars.h"
#include "menu/ShowroomLights.h"
#include "menu/M.h"
#include "menu/MenuManager.h"
#include "menu/MenuRuvo.h"
#include "platform/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "player/CameraFollow.h"
#include "player/Footsteps.h"
#include "player/GunBehaviour.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "player/Movement.h"
#include "player/PlayerSettings.h"
#include "player/ScopeSound.h"
#include "player/Slider.h"
#include "player/bulletdestry.h"
#include "progress/GameMaster.h"
#include "progress/LoadMenu.h"
#include "progress/Loading.h"
#include "progress/SavedKeys.h"
#include "progress/SettingsPage.h"

namespace hunt {

// Does its work once per process; later calls return at the guard, so more than one caller can ask
// for the types without adding them twice. The guard is a plain bool without a lock, so the first
// call has to finish before another thread makes one.
void registerGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, not after it, so that a call arriving from inside the registration
    // would return at once and not start over.
    done = true;
    registerPlatformTypes();
    // The shooting kit's sounds follow the game's sound switch.
    SavedKeys::routeSoundSwitch();
    TypeRegistry& r = TypeRegistry::instance();
    // Progress and scene flow.
    r.add<GameMaster>("GameMaster");
    // The name is a string written by hand, equal to the class name in each line here. Renaming a
    // class in C++ leaves the string alone, so data that uses the old name keeps matching until
    // the string changes too.
    r.add<LoadMenu>("LoadMenu");
    r.add<Loading>("Loading");
    r.add<SettingsPage>("SettingsPage");
    // The hunt.
    r.add<MasterChild>("MasterChild");
    r.add<Spawaner>("Spawaner");
    r.add<JungleSTAG>("JungleSTAG");
    // HornedStag, the base of this class, has no entry: its constructor is protected and needs an
    // area's traits, which DesertStag passes in.
    r.add<DesertStag>("DesertStag");
    r.add<MountSTAG>("MountSTAG");
    r.add<SnowStag>("SnowStag");
    r.add<DeathStag>("DeathStag");
    r.add<HerdCall>("HerdCall");
    r.add<HuntResults>("HuntResults");
    r.add<LowTimeClock>("LowTimeClock");
    r.add<HuntBriefing>("HuntBriefing");
    r.add<CallIndicator>("CallIndicator");
    // The player and the rifle.
    r.add<GunBehaviour>("GunBehaviour");
    r.add<Slider>("Slider");
    r.add<Hit_Body>("Hit_Body");
    r.add<Hit_Head>("Hit_Head");
    r.add<bulletdestry>("bulletdestry");
    r.add<Movement>("Movement");
    r.add<CameraFollow>("CameraFollow");
    r.add<ScopeSound>("ScopeSound");
    r.add<Footsteps>("Footsteps");
    r.add<PlayerSettings>("PlayerSettings");
    // Menu.
    r.add<MenuManager>("MenuManager");
    r.add<CamRotate>("CamRotate");
    r.add<GunStoreManager>("GunStoreManager");
    r.add<GunRotate>("GunRotate");
    r.add<ShowroomLights>("ShowroomLights");
    r.add<MenuRuvo>("MenuRuvo");
    r.add<CameraMovements>("CameraMovements");
    r.add<LevelStars>("LevelStars");
    // Classic screens.
    r.add<MainManu>("MainManu");
    r.add<LevelSelection_D>("LevelSelection_D");
    r.add<GameMaster1>("GameMaster1");
    r.add<LevelCompeletedOrGameOver>("LevelCompeletedOrGameOver");
    r.add<GameOver>("GameOver");
    r.add<WolfRoam>("WolfRoam");
    // Components without behaviour, and the designer's markers.
    r.add<M>("M");
    r.add<Adtest>("Adtest");
    r.add<LevelSelection>("LevelSelection");
    r.add<DrawGizmozz>("DrawGizmozz");
    r.add<DrawGizmozz1>("DrawGizmozz1");
}

}  // namespace hunt
