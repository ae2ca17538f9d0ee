#pragma once

namespace hunt {

class TypeRegistry;

// Registers NavMeshAgent, NavSurface and NavObstacle under those content names. Call it before
// anything creates one; repeats are harmless.
void registerNavTypes(TypeRegistry& registry);

}  // namespace hunt
