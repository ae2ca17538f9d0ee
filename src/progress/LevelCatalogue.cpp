#include "progress/LevelCatalogue.h"

namespace hunt {

namespace {
using E = Environment;
// Snow shares Desert's clocks. The sixth level of each area completes into "AllLevelsUp".
constexpr std::array<LevelInfo, 24> kLevels = {{
    {1, E::Jungle, 1, "JLevel1", "", "JL2", 80, 3},
    {2, E::Jungle, 2, "JLevel2", "JL2", "JL3", 100, 4},
    {3, E::Jungle, 3, "JLevel3", "JL3", "JL4", 110, 5},
    {4, E::Jungle, 4, "JLevel4", "JL4", "JL5", 130, 6},
    {5, E::Jungle, 5, "JLevel5", "JL5", "JL6", 150, 8},
    {6, E::Jungle, 6, "JLevel6", "JL6", "AllLevelsUp", 160, 10},
    {7, E::Desert, 1, "DLevel1", "", "DL2", 80, 2},
    {8, E::Desert, 2, "DLevel2", "DL2", "DL3", 100, 4},
    {9, E::Desert, 3, "DLevel3", "DL3", "DL4", 120, 5},
    {10, E::Desert, 4, "DLevel4", "DL4", "DL5", 140, 7},
    {11, E::Desert, 5, "DLevel5", "DL5", "DL6", 160, 8},
    {12, E::Desert, 6, "DLevel6", "DL6", "AllLevelsUp", 170, 10},
    {13, E::Mountain, 1, "MLevel1", "", "ML2", 70, 2},
    {14, E::Mountain, 2, "MLevel2", "ML2", "ML3", 90, 4},
    {15, E::Mountain, 3, "MLevel3", "ML3", "ML4", 110, 6},
    {16, E::Mountain, 4, "MLevel4", "ML4", "ML5", 130, 8},
    {17, E::Mountain, 5, "MLevel5", "ML5", "ML6", 150, 9},
    {18, E::Mountain, 6, "MLevel6", "ML6", "AllLevelsUp", 160, 10},
    {19, E::Snow, 1, "SLevel1", "", "SL2", 80, 2},
    {20, E::Snow, 2, "SLevel2", "SL2", "SL3", 100, 4},
    {21, E::Snow, 3, "SLevel3", "SL3", "SL4", 120, 6},
    {22, E::Snow, 4, "SLevel4", "SL4", "SL5", 140, 7},
    {23, E::Snow, 5, "SLevel5", "SL5", "SL6", 160, 9},
    {24, E::Snow, 6, "SLevel6", "SL6", "AllLevelsUp", 170, 10},
}};
}  // namespace

const std::array<LevelInfo, 24>& LevelCatalogue::all() { return kLevels; }

const LevelInfo* LevelCatalogue::find(int levelNo) {
    if (levelNo < 1 || levelNo > 24) return nullptr;
    return &kLevels[static_cast<size_t>(levelNo - 1)];
}

Environment LevelCatalogue::areaOf(int levelNo) {
    const LevelInfo* l = find(levelNo);
    return l ? l->area : Environment::None;
}

const char* LevelCatalogue::letter(Environment area) {
    switch (area) {
        case Environment::Jungle: return "J";
        case Environment::Desert: return "D";
        case Environment::Mountain: return "M";
        case Environment::Snow: return "S";
        default: return "";
    }
}

const LevelInfo* LevelCatalogue::at(Environment area, int levelInArea) {
    if (area == Environment::None || levelInArea < 1 || levelInArea > 6) return nullptr;
    return find((static_cast<int>(area) - 1) * 6 + levelInArea);
}

}  // namespace hunt
