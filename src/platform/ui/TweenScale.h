#pragma once
#include "platform/ui/Tween.h"

namespace hunt {

// Tweens its object's local scale between `from` and `to` (a rifle that grows when chosen, a
// panel that grows into view and shrinks away).
class TweenScale : public Tween {
public:
    TweenScale() { from = vec3(1); }

    static void reflect(Reflect<TweenScale>& r);

protected:
    void apply(vec3 value) override;
};

}  // namespace hunt
