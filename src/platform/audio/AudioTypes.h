#pragma once

namespace hunt {

class TypeRegistry;

// Registers AudioSource and AudioListener under those content names. Call it before anything creates one; repeats are harmless.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace hunt
