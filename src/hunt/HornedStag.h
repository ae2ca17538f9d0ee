#pragma once
#include <vector>

#include "progress/StagTraits.h"
#include "platform/core/Core.h"

namespace hunt {

class Animation;
class DeathStag;
class NavMeshAgent;

// A stag that wanders between its area's five target points and reacts to the player's
// distance: walks when far, runs when nearer, stands at its target, and attacks with its
// antlers for a number of frames when close. All timers count frames.
class HornedStag : public Behaviour {
public:
    bool Death = false;         // copy of the death marker, refreshed every frame
    ObjectRef targetPosition;   // the current target point
    int32_t timethink = 0;      // frames left until the next target choice
    float distance = 0;         // to the current target point, units
    float playerDist = 0;       // to the player, units
    ObjectRef Player;           // found at start by tag "Player"
    float attacktime = 15;      // attack frames left; refilled to 16 beyond the far threshold
    std::vector<ObjectRef> Targets;  // the area's five target points

    void start() override;
    void update() override;

    const StagTraits& traits() const { return traits_; }

protected:
    explicit HornedStag(const StagTraits& traits) : traits_(traits) {}

    // Fields shared by every variant, for the variants' reflect().
    template <class T>
    static void reflectFields(Reflect<T>& r);

private:
    void standAtTarget(vec3 self);
    void moveToTarget(const char* clip, float fade, float speed, vec3 target);

    const StagTraits& traits_;
    NavMeshAgent* agent = nullptr;
    DeathStag* marker_ = nullptr;  // the stag's own components, fetched at start
    Animation* animation_ = nullptr;
    int32_t index = 0;
};

template <class T>
void HornedStag::reflectFields(Reflect<T>& r) {
    r.template field<bool>("Death", &T::Death)
        .template field<ObjectRef>("targetPosition", &T::targetPosition)
        .template field<int32_t>("timethink", &T::timethink)
        .template field<float>("distance", &T::distance)
        .template field<float>("playerDist", &T::playerDist)
        .template field<ObjectRef>("Player", &T::Player)
        .template field<float>("attacktime", &T::attacktime)
        .template field<std::vector<ObjectRef>>("Targets", &T::Targets);
    r.requireTag("Player");
}

}  // namespace hunt
