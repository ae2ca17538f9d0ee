#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace hunt {

AnimationSystem* AnimationSystem::of(Engine& engine) { return engine.system<AnimationSystem>(); }

void AnimationSystem::add(Animation* animation) {
    if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end())
        animations_.push_back(animation);
}

void AnimationSystem::remove(Animation* animation) {
    animations_.erase(std::remove(animations_.begin(), animations_.end(), animation), animations_.end());
}

void AnimationSystem::engineStep(float dt) {
    // Stepping only poses transforms (no game code runs), so the list cannot change under the loop.
    for (Animation* a : animations_) {
        const GameObject* o = a->gameObject();
        if (o->removed() || !o->activeInHierarchy()) continue;
        a->step(dt);
    }
}

}  // namespace hunt
