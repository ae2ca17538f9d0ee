#include "game/GameTypes.h"

#include "platform/core/TypeRegistry.h"

namespace hunt {

void registerGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace hunt
