/*
 * Holds the levels in a compile-time table and finds them by overall number or by area and place.
 * Both lookups compute the position instead of searching, so rows must stay in level order, six to
 * an area, with areas in Environment's order. The lookup by place and areaOf both go through find
 * and share its range check.
 */
#include "progress/LevelCatalogue.h"

#include "progress/AreaTable.h"
#include "progress/SavedKeys.h"

namespace hunt {

namespace {
using E = Environment;
// A row; its keys follow from its place: level k > 1 is opened by its own key, and winning opens
// level k + 1 (the sixth level of an area writes "all levels up" instead).
constexpr LevelInfo row(int levelNo, E area, int k, const char* handler, float timeLimit, int stags) {
    // The table is constexpr, so unlockKey must work at compile time, and it is called for k = 1
    // too. Level 2 of an area is opened by key 2 and winning it writes key 3.
    return {levelNo, area, k, handler, SavedKeys::unlockKey(area, k),
            k < 6 ? SavedKeys::unlockKey(area, k + 1) : SavedKeys::kAllLevelsUp, timeLimit, stags};
}
// Snow shares Desert's clocks.
constexpr std::array<LevelInfo, 24> kLevels = {{
    row(1, E::Jungle, 1, "JLevel1", 80, 3),
    row(2, E::Jungle, 2, "JLevel2", 100, 4),
    row(3, E::Jungle, 3, "JLevel3", 110, 5),
    row(4, E::Jungle, 4, "JLevel4", 130, 6),
    row(5, E::Jungle, 5, "JLevel5", 150, 8),
    row(6, E::Jungle, 6, "JLevel6", 160, 10),
    row(7, E::Desert, 1, "DLevel1", 80, 2),
    row(8, E::Desert, 2, "DLevel2", 100, 4),
    row(9, E::Desert, 3, "DLevel3", 120, 5),
    row(10, E::Desert, 4, "DLevel4", 140, 7),
    row(11, E::Desert, 5, "DLevel5", 160, 8),
    row(12, E::Desert, 6, "DLevel6", 170, 10),
    row(13, E::Mountain, 1, "MLevel1", 70, 2),
    row(14, E::Mountain, 2, "MLevel2", 90, 4),
    row(15, E::Mountain, 3, "MLevel3", 110, 6),
    row(16, E::Mountain, 4, "MLevel4", 130, 8),
    row(17, E::Mountain, 5, "MLevel5", 150, 9),
    row(18, E::Mountain, 6, "MLevel6", 160, 10),
    row(19, E::Snow, 1, "SLevel1", 80, 2),
    row(20, E::Snow, 2, "SLevel2", 100, 4),
    row(21, E::Snow, 3, "SLevel3", 120, 6),
    row(22, E::Snow, 4, "SLevel4", 140, 7),
    row(23, E::Snow, 5, "SLevel5", 160, 9),
    row(24, E::Snow, 6, "SLevel6", 170, 10),
}};
}  // namespace

const std::array<LevelInfo, 24>& LevelCatalogue::all() { return kLevels; }

const LevelInfo* LevelCatalogue::find(int levelNo) {
    // This also covers 0, the value GameMaster::LevelNo holds before a level is chosen.
    if (levelNo < 1 || levelNo > 24) return nullptr;
    // Level 7 is at index 6, the first Desert row.
    return &kLevels[static_cast<size_t>(levelNo - 1)];
}

Environment LevelCatalogue::areaOf(int levelNo) {
    const LevelInfo* l = find(levelNo);
    return l ? l->area : Environment::None;
}

const char* LevelCatalogue::letter(Environment area) {
    const AreaInfo* row = AreaTable::find(area);
    // None gives an empty string rather than null, so the result can be used as text without a
    // check.
    return row ? row->letter : "";
}

const LevelInfo* LevelCatalogue::at(Environment area, int levelInArea) {
    // The place needs its own check: Jungle with place 7 would otherwise become level 7, which
    // belongs to Desert.
    if (area == Environment::None || levelInArea < 1 || levelInArea > 6) return nullptr;
    // Mountain, place 2, gives (3 - 1) * 6 + 2 = 14, the row of "MLevel2".
    return find((static_cast<int>(area) - 1) * 6 + levelInArea);
}

}  // namespace hunt
