#pragma once

namespace hunt {

// How far one part is moved from its rest pose; clips add weighted poses together. A part turns
// about its own origin, except the model root, which turns about the body's centre.
struct PartPose {
    float pitch = 0;  // degrees about the part's local X axis; positive tips its front (+Z) down
    float roll = 0;   // degrees about the part's local Z (forward) axis
    float yaw = 0;    // degrees about the part's local Y axis; positive turns its front towards -X
    float sink = 0;   // units down along the parent's Y axis

    bool isRest() const { return pitch == 0 && roll == 0 && yaw == 0 && sink == 0; }
};

}  // namespace hunt
