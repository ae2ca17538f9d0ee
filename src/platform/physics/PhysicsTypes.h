#pragma once

namespace hunt {

class TypeRegistry;

// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider under those content names.
// Call it before anything creates one; repeats are harmless.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace hunt
