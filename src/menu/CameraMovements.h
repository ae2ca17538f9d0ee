#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace hunt {

// A simple camera drift: every frame its object is placed a little way from camera point 1
// toward camera point 2 and turned along that same vector taken as a direction. No scene uses it
// beside CamRotate (the two would fight over one camera).
class CameraMovements : public Behaviour {
public:
    std::vector<ObjectRef> CamPoints;  // "CamP1" to "CamP4", found at start (only the first two are used)
    float speed = 0;                   // the share of the way per second of game time (1.3 from start)

    static void reflect(Reflect<CameraMovements>& r);
    void start() override;
    void update() override;
};

}  // namespace hunt
