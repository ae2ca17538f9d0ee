#pragma once

namespace hunt {

class TypeRegistry;

// Registers Animation and Animator under those content names. Call it before anything creates
// one of them; repeats are harmless.
void registerAnimTypes(TypeRegistry& registry);

}  // namespace hunt
