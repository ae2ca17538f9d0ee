#pragma once
#include <array>

#include "progress/AreaInfo.h"

namespace hunt {

// The four areas in the order every per-area decision tests them: the referee, the spawner, the
// stags, the menu and the menu camera read their names and traits here. The generators read the
// same facts, with each area's colours and looks, from tools/areas.json; AreaTableTest holds the
// two together.
class AreaTable {
public:
    static const std::array<AreaInfo, 4>& all();
    // The row of an area; null for None.
    static const AreaInfo* find(Environment area);
    // The row of an area that is not None.
    static const AreaInfo& of(Environment area);
};

}  // namespace hunt
