#include "hunt/Spawaner.h"

#include <string>

#include "progress/AreaTable.h"
#include "progress/GameMaster.h"
#include "progress/LevelCatalogue.h"

namespace hunt {

namespace {
// "level 24 (Snow 6)".
std::string levelInWords(const LevelInfo& level) {
    return "level " + std::to_string(level.levelNo) + " (" + AreaTable::of(level.area).name + " " +
           std::to_string(level.levelInArea) + ")";
}

// The levels of an area that place a stag at its spawn point `point` (1 to 10), in words: "level 24
// (Snow 6)" or "levels 21 to 24 (Snow 3 to 6)". Counts grow with the level, so they run to level 6.
std::string levelsUsing(Environment area, int point) {
    int first = 1;
    while (first < 6 && LevelCatalogue::at(area, first)->stags < point) ++first;
    const LevelInfo& from = *LevelCatalogue::at(area, first);
    if (first == 6) return levelInWords(from);
    const LevelInfo& to = *LevelCatalogue::at(area, 6);
    return "levels " + std::to_string(from.levelNo) + " to " + std::to_string(to.levelNo) + " (" +
           AreaTable::of(area).name + " " + std::to_string(first) + " to 6)";
}

std::vector<ObjectRef> findSpawnPoints(const char* prefix) {
    std::vector<ObjectRef> points(10);
    for (int i = 0; i < 10; ++i) points[i] = GameObject::find(prefix + std::to_string(i + 1));
    return points;
}

// Each area's latch, spawn points and stag template, in area order.
struct AreaSlots {
    int32_t Spawaner::*latch;
    std::vector<ObjectRef> Spawaner::*points;
    Prefab Spawaner::*stage;
};
constexpr AreaSlots kSlots[4] = {
    {&Spawaner::JL, &Spawaner::JungleSpawnpoints, &Spawaner::JStage},
    {&Spawaner::DL, &Spawaner::DesertSpawnpoints, &Spawaner::DStage},
    {&Spawaner::ML, &Spawaner::MountSpawnpoints, &Spawaner::MStage},
    {&Spawaner::SL, &Spawaner::SnowSpawnpoints, &Spawaner::SStage},
};
const AreaSlots& slotsOf(Environment area) { return kSlots[static_cast<int>(area) - 1]; }
}  // namespace

void Spawaner::reflect(Reflect<Spawaner>& r) {
    r.field("JungleSpawnpoints", &Spawaner::JungleSpawnpoints)
        .field("JStage", &Spawaner::JStage)
        .field("DesertSpawnpoints", &Spawaner::DesertSpawnpoints)
        .field("DStage", &Spawaner::DStage)
        .field("MountSpawnpoints", &Spawaner::MountSpawnpoints)
        .field("MStage", &Spawaner::MStage)
        .field("SnowSpawnpoints", &Spawaner::SnowSpawnpoints)
        .field("SStage", &Spawaner::SStage)
        .field("JL", &Spawaner::JL)
        .field("DL", &Spawaner::DL)
        .field("ML", &Spawaner::ML)
        .field("SL", &Spawaner::SL);
    for (const AreaInfo& area : AreaTable::all()) {
        r.requireTemplate(area.stagTemplate);
        // A point no level of the area uses may be absent; each one is used by level 6 at least.
        for (int i = 1; i <= 10; ++i)
            r.requireObjectFor(area.spawnPrefix + std::to_string(i), levelsUsing(area.area, i));
    }
}

void Spawaner::start() {
    const int level = GameMaster::LevelNo;
    if (const LevelInfo* info = LevelCatalogue::find(level)) this->*slotsOf(info->area).latch = info->levelInArea;
    for (const AreaInfo& area : AreaTable::all()) this->*slotsOf(area.area).points = findSpawnPoints(area.spawnPrefix);
}

void Spawaner::update() {
    for (const AreaInfo& area : AreaTable::all()) {
        const AreaSlots& slots = slotsOf(area.area);
        spawnArea(area, this->*slots.latch, this->*slots.points, this->*slots.stage);
    }
}

void Spawaner::spawnArea(const AreaInfo& area, int32_t& latch, std::vector<ObjectRef>& points, Prefab& stage) {
    if (latch < 1 || latch > 6) return;
    stage = Resources::load(area.stagTemplate);
    const LevelInfo* level = LevelCatalogue::at(area.area, latch);
    for (int j = 0; j < level->stags && j < static_cast<int>(points.size()); ++j) {
        // A spawn point that is missing is skipped; the latch still closes, so nothing spawns twice.
        if (GameObject* point = points[j].get())
            GameObject::instantiate(stage, point->transform().position(), point->transform().rotation());
        else
            Log::write("Spawaner: " + levelInWords(*level) + " places a stag at \"" + area.spawnPrefix +
                       std::to_string(j + 1) + "\", which the scene lacks; that stag is left out");
    }
    latch = 100;
}

}  // namespace hunt
