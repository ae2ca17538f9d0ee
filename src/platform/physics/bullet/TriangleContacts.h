#pragma once
// Contacts with triangle meshes: each triangle is solid from its front only.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace hunt::bullet {

// Bullet's triangles are two-sided: a shape that has sunk part way into one (a thin shell that
// landed fast, tipping over) may be pushed out through the back, and falls through the ground.
// With this rule on a body (one with a triangle mesh), a contact with one of its triangles pushes
// the other shape out along the triangle's front normal, (v1 - v0) x (v2 - v0), from its deepest
// point behind the triangle's plane. Installs the rule the first time.
void useFrontSidedTriangles(btCollisionObject& meshBody);

}  // namespace hunt::bullet
