/*
 * Steers one stag by a frame countdown and two distances. When the countdown ends, update() draws
 * a new target point and does nothing else that frame; otherwise it measures the distances to
 * player and target and sets clip and speed from them. start() must run first, since it fetches
 * the components and targets that update() uses.
 */
#include "hunt/SnowStag.h"

#include <limits>

#include "hunt/DeathStag.h"
#include "platform/anim/Animation.h"
#include "platform/nav/NavMeshAgent.h"

namespace hunt {

void SnowStag::reflect(Reflect<SnowStag>& r) {
    r.field("Death", &SnowStag::Death)
        .field("targetPosition", &SnowStag::targetPosition)
        .field("timethink", &SnowStag::timethink)
        .field("distance", &SnowStag::distance)
        .field("playerDist", &SnowStag::playerDist)
        .field("Player", &SnowStag::Player)
        .field("Targets", &SnowStag::Targets);
    r.requireTag("Player");
    for (int i = 1; i <= 5; ++i) r.requireObject(areaTraits().targetPrefix + std::to_string(i));
}

void SnowStag::start() {
    Player = GameObject::findWithTag("Player");
    Targets.assign(5, ObjectRef());
    for (int i = 0; i < 5; ++i) Targets[i] = GameObject::find(areaTraits().targetPrefix + std::to_string(i + 1));
    Death = false;
    // update() uses the agent without a test, so the object needs a NavMeshAgent; the death marker
    // and the animation may be absent.
    agent = gameObject()->getComponent<NavMeshAgent>();
    marker_ = gameObject()->getComponent<DeathStag>();
    animation_ = gameObject()->getComponent<Animation>();
}

void SnowStag::update() {
    // Copied from the marker every frame, so a value written to Death elsewhere does not last.
    Death = marker_ && marker_->Death;
    if (Death) {
        agent->speed = 0;
        return;
    }
    const StagTraits& traits = areaTraits();
    const vec3 self = transform().position();
    // A draw of 3 gives three counting frames and a new choice on the fourth. The same point may
    // be drawn twice running.
    if (timethink <= 0) {
        timethink = Random::range(traits.thinkMin, traits.thinkMaxExclusive);
        index = Random::range(0, static_cast<int>(Targets.size()));
        targetPosition = Targets[index];
        agent->setDestination(targetPosition ? targetPosition->transform().position() : self);
        return;
    }
    timethink -= 1;

    const GameObject* player = Player.get();
    const vec3 target = targetPosition ? targetPosition->transform().position() : self;
    // Without a player the distance is infinite, so the stag takes the far branch and wanders.
    playerDist = player ? glm::distance(player->transform().position(), self) : std::numeric_limits<float>::infinity();
    distance = glm::distance(target, self);

    Animation* anim = animation_;
    auto play = [&](const char* clip, float fade, float speed) {
        if (anim) anim->crossFade(clip, fade);
        agent->speed = speed;
    };
    // A distance exactly on a threshold matches no branch, and the last clip and speed carry on.
    if (playerDist > traits.farThreshold) {
        if (distance < 2)
            play("idle1", 0.8f, 0);
        else
            play("walk", 0.8f, 2);
    } else if (playerDist > traits.nearThreshold && playerDist < traits.farThreshold) {
        if (distance < 2)
            play("idle1", 0.8f, 0);
        else
            play("run", 1.0f, 7);
    } else if (playerDist < traits.nearThreshold) {
        play(traits.attackClip, 0.8f, 0);
    }
    // A standing Snow stag keeps its target as destination and stands only by its speed.
    agent->setDestination(target);
}

}  // namespace hunt
