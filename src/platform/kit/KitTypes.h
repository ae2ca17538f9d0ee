#pragma once

namespace hunt {

class TypeRegistry;

// Registers Projectile, Health, PlayerController and PlayerInput under those content names.
void registerKitTypes(TypeRegistry& registry);

}  // namespace hunt
