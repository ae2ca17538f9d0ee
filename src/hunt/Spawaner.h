#pragma once
#include <vector>

#include "platform/core/Core.h"
#include "progress/AreaInfo.h"

namespace hunt {

// Fills the hunt with the chosen level's stags, once, in the first frame: each area's latch is
// set at start from the level and spawns that many stags at the area's spawn points 1 to n.
class Spawaner : public Behaviour {
public:
    std::vector<ObjectRef> JungleSpawnpoints;  // the area table's spawn points 1 … 10, rebuilt at start
    Prefab JStage;                             // the area table's stag template, loaded when the Jungle stags spawn
    std::vector<ObjectRef> DesertSpawnpoints;
    Prefab DStage;
    std::vector<ObjectRef> MountSpawnpoints;
    Prefab MStage;
    std::vector<ObjectRef> SnowSpawnpoints;
    Prefab SStage;
    // Latches: 1 to 6 = spawn that level of the area next frame; 100 = done; 0 = nothing to do.
    int32_t JL = 0;
    int32_t DL = 0;
    int32_t ML = 0;
    int32_t SL = 0;

    static void reflect(Reflect<Spawaner>& r);
    void start() override;
    void update() override;

private:
    void spawnArea(const AreaInfo& area, int32_t& latch, std::vector<ObjectRef>& points, Prefab& stage);
};

}  // namespace hunt
