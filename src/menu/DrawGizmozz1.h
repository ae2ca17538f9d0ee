#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The red variant of DrawGizmozz: a red sphere of radius 1 at its object's position while a scene
// is edited; nothing in the running game.
class DrawGizmozz1 : public Component {
public:
    static constexpr float kRadius = 1;      // units
    static constexpr Color kColor{1, 0, 0, 1};  // red

    static void reflect(Reflect<DrawGizmozz1>&) {}
};

}  // namespace hunt
