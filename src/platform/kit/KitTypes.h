#pragma once

namespace hunt {

class TypeRegistry;

// Registers Projectile, Health, PlayerController, PlayerInput and WeaponPose under those content names.
void registerKitTypes(TypeRegistry& registry);

}  // namespace hunt
