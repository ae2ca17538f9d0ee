#pragma once
#include "progress/Environment.h"
#include "progress/StagTraits.h"

namespace hunt {

// One row of the area table: the names and numbers that tell an area's content and code apart.
struct AreaInfo {
    Environment area;          // its value, 1 to 4
    const char* letter;        // "J": builds the launch handlers, the unlock keys and the lock names
    const char* name;          // "Jungle": builds the menu's "Jungle-Levels" panel
    const char* startPoint;    // "JunglePos": the hunt's start point (MasterChild's field of that name)
    const char* spawnPrefix;   // "JSpawnpoints": the hunt's spawn points are prefix + 1 … 10
    const char* stagTemplate;  // "JungleSTAG ": the stag's resource name, exactly (trailing blanks too)
    const char* stagType;      // "JungleSTAG": the component that drives that stag
    StagTraits stag;           // how the stag wanders, reacts and attacks
    const char* menuStation;   // "JunglePos": where the menu camera stands to show the area
    const char* menuCentre;    // "CamP2": what the menu camera circles and faces there

    constexpr int value() const { return static_cast<int>(area); }
};

}  // namespace hunt
