#pragma once

namespace hunt {

class TypeRegistry;

// Registers AudioSource under that content name. Call it before anything creates one; repeats are harmless.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace hunt
