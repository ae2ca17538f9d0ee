#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace hunt {

class GroundSurface;
template <class T>
class Reflect;

// A soft dark patch on the ground under its object (a stag, a tree, a rock), where the object meets
// the ground: round, or stretched along the object's forward axis for a long body. The renderer
// lays it on the ground under `center` (on a terrain there, turned to its slope; on level ground at
// the object's own height where no terrain lies) and darkens it most in the middle, fading to
// nothing at its rim. All of a view's shadows are one draw call.
class ContactShadow : public Component {
public:
    static void reflect(Reflect<ContactShadow>& r);

    float radius = 1;          // units across the object's sideways axis, centre to rim
    float stretch = 1;         // the length along the object's forward axis, times radius
    vec3 center{0, 0, 0};      // where the patch lies, in the object's frame (its height is not used)
    float strength = 0.45f;    // how dark the middle is (0 none .. 1 black)

    static constexpr float kLift = 0.04f;  // units above the ground (the renderer adds a depth offset)

    // Where the shadow lies for an object at `pose` (its local-to-world matrix): `disc` takes a unit
    // disc in XZ facing +Y to the patch on the ground, sideways axis to sideways, up to the ground's
    // upward normal there. The ground is the first of `ground` that reaches under `center`, its
    // slope taken from heights half-way to the rim each way; with none, level at the object's own
    // height. False when there is nothing to draw (no radius or no strength).
    bool place(const glm::mat4& pose, const std::vector<const GroundSurface*>& ground, glm::mat4& disc) const;
};

}  // namespace hunt
