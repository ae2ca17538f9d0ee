#pragma once
#include "hunt/HornedStag.h"
#include "progress/AreaTable.h"

namespace hunt {

// The Jungle stag: its target points, thinking time, walk and attack distances and turn rate
// are the Jungle row of the area table.
class JungleSTAG : public HornedStag {
public:
    JungleSTAG() : HornedStag(areaTraits()) {}
    static const StagTraits& areaTraits() { return AreaTable::of(Environment::Jungle).stag; }
    static void reflect(Reflect<JungleSTAG>& r) {
        reflectFields(r);
        for (int i = 1; i <= 5; ++i) r.requireObject(areaTraits().targetPrefix + std::to_string(i));
    }
};

}  // namespace hunt
