#pragma once
#include <array>
#include <cstddef>

#include "progress/LevelInfo.h"

namespace hunt {

// The 24 levels: four areas of six, with their keys, clocks and stag counts. The hunt, the
// spawner and the menu read it instead of keeping tables of their own.
class LevelCatalogue {
public:
    static const std::array<LevelInfo, 24>& all();
    // The level's row, or null for a number outside 1 to 24.
    static const LevelInfo* find(int levelNo);
    // The area of a level number (None outside 1 to 24).
    static Environment areaOf(int levelNo);
    // "J", "D", "M", "S" ("" for None).
    static const char* letter(Environment area);
    // The row of level k (1 to 6) of an area, or null.
    static const LevelInfo* at(Environment area, int levelInArea);
};

}  // namespace hunt
