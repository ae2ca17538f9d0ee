#include "game/GameTypes.h"

#include "menu/MenuManager.h"
#include "platform/core/TypeRegistry.h"
#include "progress/GameMaster.h"
#include "progress/LoadMenu.h"
#include "progress/Loading.h"

namespace hunt {

void registerGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::instance();
    // Progress and scene flow.
    r.add<GameMaster>("GameMaster");
    r.add<LoadMenu>("LoadMenu");
    r.add<Loading>("Loading");
    // Menu.
    r.add<MenuManager>("MenuManager");
}

}  // namespace hunt
