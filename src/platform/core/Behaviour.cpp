/*
 * Decides whether a behaviour counts as running, and hands its routines over to the engine that is
 * current at the call.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace hunt {

bool Behaviour::isActiveAndEnabled() const {
    const GameObject* o = gameObject();
    return enabled && o && !o->removed() && o->activeInHierarchy();
}

void Behaviour::startCoroutine(Routine routine) { Engine::current().startRoutine(*this, std::move(routine)); }

}  // namespace hunt
