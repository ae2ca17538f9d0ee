#pragma once

namespace hunt {

class TypeRegistry;

// Registers NavMeshAgent under that content name. Call it before anything creates one; repeats are harmless.
void registerNavTypes(TypeRegistry& registry);

}  // namespace hunt
