/*
 * Keeps a wolf walking between random points around its starting place: start() records that
 * place, pickDestination() sends the agent off and zeroes clock_, and update() picks again when
 * the time is up or the agent has no destination.
 */
#include "classic/WolfRoam.h"

#include <cmath>

#include "platform/nav/NavMeshAgent.h"

namespace hunt {

void WolfRoam::reflect(Reflect<WolfRoam>& r) {
    r.field("range", &WolfRoam::range).field("restSeconds", &WolfRoam::restSeconds).field("walkSpeed", &WolfRoam::walkSpeed);
}

void WolfRoam::start() {
    agent_ = gameObject()->getComponent<NavMeshAgent>();
    home_ = transform().position();
    if (agent_) agent_->speed = walkSpeed;
    pickDestination();
}

void WolfRoam::pickDestination() {
    clock_ = 0;
    if (!agent_) return;
    const float angle = Random::value() * 6.2831853f;
    // Measured from home_, not from the current position, so the walks do not drift away; a range
    // of 10 gives targets 3 to 10 units out.
    const float distance = (0.3f + 0.7f * Random::value()) * range;
    agent_->setDestination(home_ + vec3(std::sin(angle) * distance, 0, std::cos(angle) * distance));
}

void WolfRoam::update() {
    clock_ += Time::deltaTime();
    if (!agent_) return;
    // The half second keeps an agent without a destination from being sent off again every frame.
    if (clock_ > restSeconds || (clock_ > 0.5f && !agent_->hasDestination())) pickDestination();
}

}  // namespace hunt
