#include "progress/AreaTable.h"

#include <cassert>
#include <cstddef>

namespace hunt {

namespace {
using E = Environment;
// tools/areas.json holds the same names and traits for the generators (AreaTableTest compares).
// Stag traits: target prefix, think frames [min, max), walk beyond, attack within, attack clip,
// turn rate while attacking (the Snow stag attacks without turning).
constexpr std::array<AreaInfo, 4> kAreas = {{
    {E::Jungle, "J", "Jungle", "JunglePos", "JSpawnpoints", "JungleSTAG ", "JungleSTAG",
     {"JTarget", 200, 400, 50, 5, "hornAttack1", 7}, "JunglePos", "CamP2"},
    {E::Desert, "D", "Desert", "DesertPos", "DSpawnpoints", "DesertSTAG", "DesertStag",
     {"DTarget", 100, 400, 30, 5, "hornAttack1", 5}, "DesertPos", "CamP1"},
    {E::Mountain, "M", "Mountain", "MountainPos", "MSpawnpoints", "MountSTAG", "MountSTAG",
     {"MTarget", 100, 500, 50, 5, "hornAttack1", 5}, "MountainPos", "CamP3"},
    {E::Snow, "S", "Snow", "SnowPos", "SSpawnpoints", "SnowStag", "SnowStag",
     {"STarget", 100, 400, 30, 2, "hornAttack2", 0}, "SnowPos", "CamP4"},
}};
static_assert(kAreas[0].area == E::Jungle && kAreas[1].area == E::Desert && kAreas[2].area == E::Mountain &&
              kAreas[3].area == E::Snow, "rows in area order: a row's index is its value minus 1");
}  // namespace

const std::array<AreaInfo, 4>& AreaTable::all() { return kAreas; }

const AreaInfo* AreaTable::find(Environment area) {
    const int value = static_cast<int>(area);
    if (value < 1 || value > 4) return nullptr;
    return &kAreas[static_cast<size_t>(value - 1)];
}

const AreaInfo& AreaTable::of(Environment area) {
    const AreaInfo* row = find(area);
    assert(row && "AreaTable::of needs an area, not None");
    return *row;
}

}  // namespace hunt
