#pragma once
#include "hunt/HornedStag.h"

namespace hunt {

// The Jungle stag: targets "JTarget1" to "JTarget5", thinks for 200 to 399 frames, walks beyond
// 50 units, attacks within 5 (turning toward the player by 7 per second).
class JungleSTAG : public HornedStag {
public:
    static constexpr StagTraits kTraits{"JTarget", 200, 400, 50, 5, "hornAttack1", 7};
    JungleSTAG() : HornedStag(kTraits) {}
    static void reflect(Reflect<JungleSTAG>& r) {
        reflectFields(r);
        for (int i = 1; i <= 5; ++i) r.requireObject("JTarget" + std::to_string(i));
    }
};

}  // namespace hunt
