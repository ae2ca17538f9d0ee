#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace hunt {

class Animation;
class DeathStag;
class NavMeshAgent;

// The Snow stag: like the others it wanders between "STarget1" to "STarget5" and walks, runs or
// stands by the player's distance (30 and 2 units), but it has no attack counter: within 2
// units it attacks every frame without turning, and it always keeps its target as destination.
class SnowStag : public Behaviour {
public:
    bool Death = false;
    ObjectRef targetPosition;
    int32_t timethink = 0;
    float distance = 0;
    float playerDist = 0;
    ObjectRef Player;
    std::vector<ObjectRef> Targets;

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
