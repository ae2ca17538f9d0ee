#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

namespace hunt {

class Animation;
class Engine;

// Advances every Animation whose object is active in the hierarchy, once a frame in the
// engine-step phase, by the frame's scaled time. Add it after the navigation system, so that a
// frame's poses follow the agents' moves of the same frame.
//
// Animations join when they wake and leave when their object is removed; one made while the
// system was missing is not stepped, so add the system before the first scene loads.
class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem* of(Engine& engine);

    void add(Animation* animation);
    void remove(Animation* animation);
    // The players that joined and have not left, in joining order.
    const std::vector<Animation*>& animations() const { return animations_; }

    void engineStep(float dt) override;

private:
    std::vector<Animation*> animations_;
};

}  // namespace hunt
