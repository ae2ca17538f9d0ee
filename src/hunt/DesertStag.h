#pragma once
#include "hunt/HornedStag.h"
#include "progress/AreaTable.h"

namespace hunt {

// The Desert stag: its target points, thinking time, walk and attack distances and turn rate
// are the Desert row of the area table.
class DesertStag : public HornedStag {
public:
    DesertStag() : HornedStag(areaTraits()) {}
    static const StagTraits& areaTraits() { return AreaTable::of(Environment::Desert).stag; }
    static void reflect(Reflect<DesertStag>& r) {
        reflectFields(r);
        for (int i = 1; i <= 5; ++i) r.requireObject(areaTraits().targetPrefix + std::to_string(i));
    }
};

}  // namespace hunt
