#pragma once
#include "progress/Environment.h"

namespace hunt {

// One row of the level catalogue.
struct LevelInfo {
    int levelNo;                // 1 to 24
    Environment area;
    int levelInArea;            // 1 to 6
    const char* launchHandler;  // GameMaster's handler: "JLevel1" … "SLevel6"
    const char* unlockedBy;     // integer key that must read 1 to show the level ("" = always open)
    const char* completionKey;  // integer key set to 1 when the level is won
    float timeLimit;            // seconds
    int stags;                  // stags spawned
};

}  // namespace hunt
