#pragma once

namespace hunt {

// The shape of one collider of a body.
enum class ColliderShape {
    Box,      // half extents on the collider's local axes
    Sphere,   // radius
    Capsule,  // radius and tip-to-tip height along the collider's local Y
    Mesh,     // a triangle mesh (terrain); only on bodies of mass 0, one per body
};

// "box", "sphere", "capsule" or "mesh", for messages.
const char* colliderShapeName(ColliderShape shape);

}  // namespace hunt
