#pragma once
#include "platform/core/Core.h"

namespace hunt {

// A designer's marker: while a scene is edited it shows a yellow sphere of radius 1 at its
// object's position. It does nothing in the running game.
class DrawGizmozz : public Component {
public:
    static constexpr float kRadius = 1;                // units
    static constexpr Color kColor{1, 0.92f, 0.016f, 1};  // yellow

    static void reflect(Reflect<DrawGizmozz>&) {}
};

}  // namespace hunt
