#pragma once
#include "hunt/HornedStag.h"
#include "progress/AreaTable.h"

namespace hunt {

// The Mountain stag: its target points, thinking time, walk and attack distances and turn rate
// are the Mountain row of the area table.
class MountSTAG : public HornedStag {
public:
    MountSTAG() : HornedStag(areaTraits()) {}
    static const StagTraits& areaTraits() { return AreaTable::of(Environment::Mountain).stag; }
    static void reflect(Reflect<MountSTAG>& r) {
        reflectFields(r);
        for (int i = 1; i <= 5; ++i) r.requireObject(areaTraits().targetPrefix + std::to_string(i));
    }
};

}  // namespace hunt
