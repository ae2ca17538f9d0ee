#pragma once
#include "platform/core/Core.h"

namespace hunt {

// Marks the object the crowd is avoided best round (the player): agents near it get full
// avoidance, those far away a cheaper update (see NavCrowdSettings). The scene baker points the
// crowd at the first active object carrying one when the scene loads; without one every agent is
// treated as near.
class NavFocus : public Component {
public:
    static void reflect(Reflect<NavFocus>&) {}
};

}  // namespace hunt
