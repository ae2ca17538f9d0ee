#pragma once
#include "platform/core/Core.h"

namespace hunt {

class NavMeshAgent;

// A classic wolf's wandering: its NavMeshAgent walks to a random point within `range` of where
// the wolf appeared, and picks the next one on arrival or after `restSeconds` at most.
class WolfRoam : public Behaviour {
public:
    static void reflect(Reflect<WolfRoam>& r);

    float range = 25;         // units around the start point, above 0
    float restSeconds = 8;    // game seconds before a new point is picked regardless
    float walkSpeed = 2.5f;   // units/s given to the agent

    void start() override;
    void update() override;

private:
    void pickDestination();

    NavMeshAgent* agent_ = nullptr;
    vec3 home_ = vec3(0);
    float clock_ = 0;  // game seconds since the last pick
};

}  // namespace hunt
