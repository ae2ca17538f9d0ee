#pragma once
#include "hunt/HornedStag.h"

namespace hunt {

// The Desert stag: targets "DTarget1" to "DTarget5", thinks for 100 to 399 frames, walks beyond
// 30 units, attacks within 5 (turning toward the player by 5 per second).
class DesertStag : public HornedStag {
public:
    static constexpr StagTraits kTraits{"DTarget", 100, 400, 30, 5, "hornAttack1", 5};
    DesertStag() : HornedStag(kTraits) {}
    static void reflect(Reflect<DesertStag>& r) {
        reflectFields(r);
        for (int i = 1; i <= 5; ++i) r.requireObject("DTarget" + std::to_string(i));
    }
};

}  // namespace hunt
