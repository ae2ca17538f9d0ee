#include "hunt/Spawaner.h"

#include <string>

#include "progress/GameMaster.h"
#include "progress/LevelCatalogue.h"

namespace hunt {

namespace {
struct AreaNames {
    const char* spawnPrefix;
    const char* stagTemplate;
    const char* title;  // for messages
};
// Resource names are used exactly: the Jungle stag's ends with a blank.
AreaNames namesOf(Environment area) {
    switch (area) {
        case Environment::Jungle: return {"JSpawnpoints", "JungleSTAG ", "Jungle"};
        case Environment::Desert: return {"DSpawnpoints", "DesertSTAG", "Desert"};
        case Environment::Mountain: return {"MSpawnpoints", "MountSTAG", "Mountain"};
        case Environment::Snow: return {"SSpawnpoints", "SnowStag", "Snow"};
        case Environment::None: break;
    }
    return {"", "", ""};
}

// "level 24 (Snow 6)".
std::string levelInWords(const LevelInfo& level) {
    return "level " + std::to_string(level.levelNo) + " (" + namesOf(level.area).title + " " +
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
    return "levels " + std::to_string(from.levelNo) + " to " + std::to_string(to.levelNo) + " (" + namesOf(area).title +
           " " + std::to_string(first) + " to 6)";
}

std::vector<ObjectRef> findSpawnPoints(const char* prefix) {
    std::vector<ObjectRef> points(10);
    for (int i = 0; i < 10; ++i) points[i] = GameObject::find(prefix + std::to_string(i + 1));
    return points;
}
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
    for (Environment area : {Environment::Jungle, Environment::Desert, Environment::Mountain, Environment::Snow}) {
        const AreaNames names = namesOf(area);
        r.requireTemplate(names.stagTemplate);
        // A point no level of the area uses may be absent; each one is used by level 6 at least.
        for (int i = 1; i <= 10; ++i) r.requireObjectFor(names.spawnPrefix + std::to_string(i), levelsUsing(area, i));
    }
}

void Spawaner::start() {
    const int level = GameMaster::LevelNo;
    if (const LevelInfo* info = LevelCatalogue::find(level)) {
        switch (info->area) {
            case Environment::Jungle: JL = info->levelInArea; break;
            case Environment::Desert: DL = info->levelInArea; break;
            case Environment::Mountain: ML = info->levelInArea; break;
            case Environment::Snow: SL = info->levelInArea; break;
            case Environment::None: break;
        }
    }
    JungleSpawnpoints = findSpawnPoints(namesOf(Environment::Jungle).spawnPrefix);
    DesertSpawnpoints = findSpawnPoints(namesOf(Environment::Desert).spawnPrefix);
    MountSpawnpoints = findSpawnPoints(namesOf(Environment::Mountain).spawnPrefix);
    SnowSpawnpoints = findSpawnPoints(namesOf(Environment::Snow).spawnPrefix);
}

void Spawaner::update() {
    spawnArea(Environment::Jungle, JL, JungleSpawnpoints, JStage);
    spawnArea(Environment::Desert, DL, DesertSpawnpoints, DStage);
    spawnArea(Environment::Mountain, ML, MountSpawnpoints, MStage);
    spawnArea(Environment::Snow, SL, SnowSpawnpoints, SStage);
}

void Spawaner::spawnArea(Environment area, int32_t& latch, std::vector<ObjectRef>& points, Prefab& stage) {
    if (latch < 1 || latch > 6) return;
    stage = Resources::load(namesOf(area).stagTemplate);
    const LevelInfo* level = LevelCatalogue::at(area, latch);
    for (int j = 0; j < level->stags && j < static_cast<int>(points.size()); ++j) {
        // A spawn point that is missing is skipped; the latch still closes, so nothing spawns twice.
        if (GameObject* point = points[j].get())
            GameObject::instantiate(stage, point->transform().position(), point->transform().rotation());
        else
            Log::write("Spawaner: " + levelInWords(*level) + " places a stag at \"" + namesOf(area).spawnPrefix +
                       std::to_string(j + 1) + "\", which the scene lacks; that stag is left out");
    }
    latch = 100;
}

}  // namespace hunt
