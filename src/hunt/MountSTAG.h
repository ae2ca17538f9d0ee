#pragma once
#include "hunt/HornedStag.h"

namespace hunt {

// The Mountain stag: targets "MTarget1" to "MTarget5", thinks for 100 to 499 frames, walks beyond
// 50 units, attacks within 5 (turning toward the player by 5 per second).
class MountSTAG : public HornedStag {
public:
    static constexpr StagTraits kTraits{"MTarget", 100, 500, 50, 5, "hornAttack1", 5};
    MountSTAG() : HornedStag(kTraits) {}
    static void reflect(Reflect<MountSTAG>& r) {
        reflectFields(r);
        for (int i = 1; i <= 5; ++i) r.requireObject("MTarget" + std::to_string(i));
    }
};

}  // namespace hunt
