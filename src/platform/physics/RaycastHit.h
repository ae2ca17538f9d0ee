#pragma once
#include "platform/core/Types.h"

namespace hunt {

class Collider;
class GameObject;
class Rigidbody;

// One collider a scene ray cast struck. The pointers are for use at once: keep a handle instead.
struct RaycastHit {
    Collider* collider = nullptr;      // never null in a reported hit
    Rigidbody* rigidbody = nullptr;    // the collider's Rigidbody, null for a static collider
    GameObject* gameObject = nullptr;  // the collider's object
    vec3 point = vec3(0);              // world
    vec3 normal = vec3(0);             // world, unit length, facing the ray's origin
    float distance = 0;                // units from the origin
};

}  // namespace hunt
