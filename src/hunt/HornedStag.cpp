#include "hunt/HornedStag.h"

#include <algorithm>
#include <limits>

#include "hunt/DeathStag.h"
#include "platform/anim/Animation.h"
#include "platform/core/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"

namespace hunt {

void HornedStag::start() {
    Player = GameObject::findWithTag("Player");
    Targets.assign(5, ObjectRef());
    for (int i = 0; i < 5; ++i) Targets[i] = GameObject::find(traits_.targetPrefix + std::to_string(i + 1));
    Death = false;
    agent = gameObject()->getComponent<NavMeshAgent>();
    marker_ = gameObject()->getComponent<DeathStag>();
    animation_ = gameObject()->getComponent<Animation>();
}

// Destinations are asked for with setDestination: a plain write of the agent's field is lost when
// the point equals the field's value, as the Jungle's middle target at the origin does at first.
void HornedStag::standAtTarget(vec3 self) {
    if (Animation* anim = animation_) anim->crossFade("idle1", 0.8f);
    agent->speed = 0;
    agent->setDestination(self);
}

void HornedStag::moveToTarget(const char* clip, float fade, float speed, vec3 target) {
    if (Animation* anim = animation_) anim->crossFade(clip, fade);
    agent->speed = speed;
    agent->setDestination(target);
}

void HornedStag::update() {
    Death = marker_ && marker_->Death;
    if (Death) {
        agent->speed = 0;
        return;
    }
    if (timethink <= 0) {
        timethink = Random::range(traits_.thinkMin, traits_.thinkMaxExclusive);
        index = Random::range(0, static_cast<int>(Targets.size()));
        targetPosition = Targets[index];
        return;  // a choosing frame does nothing else
    }
    timethink -= 1;

    const vec3 self = transform().position();
    // A missing player counts as far away; a missing target point as where the stag stands.
    const GameObject* player = Player.get();
    const vec3 target = targetPosition ? targetPosition->transform().position() : self;
    playerDist = player ? glm::distance(player->transform().position(), self) : std::numeric_limits<float>::infinity();
    distance = glm::distance(target, self);

    if (playerDist > traits_.farThreshold) {
        attacktime = 16;
        agent->setDestination(target);
        if (distance < 2)
            standAtTarget(self);
        else
            moveToTarget("walk", 0.8f, 2, target);
    } else if (playerDist > traits_.nearThreshold && playerDist < traits_.farThreshold) {
        if (distance < 2)
            standAtTarget(self);
        else
            moveToTarget("run", 1.0f, 7, target);
    } else if (playerDist < traits_.nearThreshold) {
        if (attacktime > 0) {
            attacktime -= 1;
            if (Animation* anim = animation_) anim->crossFade(traits_.attackClip, 0.8f);
            agent->speed = 0;
            const vec3 toPlayer = player->transform().position() - self;
            if (glm::length(toPlayer) > 1e-6f) {
                const quat look = lookRotation(glm::normalize(toPlayer));
                transform().setRotation(nlerp(transform().rotation(), look, std::min(Time::deltaTime() * traits_.turnFactor, 1.0f)));
            }
        } else {
            moveToTarget("run", 1.0f, 7, target);
        }
    }
    // Exactly at a threshold: nothing more this frame.
}

}  // namespace hunt
