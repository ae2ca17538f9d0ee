#pragma once
#include <vector>

#include "platform/core/Core.h"
#include "progress/AreaTable.h"

namespace hunt {

class Animation;
class DeathStag;
class NavMeshAgent;

// The Snow stag: like the others it wanders between its five target points and walks, runs or
// stands by the player's distance (its far and near thresholds), but it has no attack counter:
// within the near one it attacks every frame without turning, and it always keeps its target as
// destination. Its target points, thinking time, distances and attack clip are the Snow row of the
// area table.
class SnowStag : public Behaviour {
public:
    bool Death = false;
    ObjectRef targetPosition;
    int32_t timethink = 0;
    float distance = 0;
    float playerDist = 0;
    ObjectRef Player;
    std::vector<ObjectRef> Targets;

    static const StagTraits& areaTraits() { return AreaTable::of(Environment::Snow).stag; }
    static void reflect(Reflect<SnowStag>& r);
    void start() override;
    void update() override;

private:
    NavMeshAgent* agent = nullptr;
    DeathStag* marker_ = nullptr;  // the stag's own components, fetched at start
    Animation* animation_ = nullptr;
    int32_t index = 0;
};

}  // namespace hunt
