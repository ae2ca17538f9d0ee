#pragma once

namespace hunt {

// How far one part is moved from its rest pose; clips add weighted poses together.
struct PartPose {
    float pitch = 0;  // degrees about the part's local X axis; positive tips its front (+Z) down
    float roll = 0;   // degrees about the part's local Z (forward) axis
    float sink = 0;   // units down along the parent's Y axis

    bool isRest() const { return pitch == 0 && roll == 0 && sink == 0; }
};

}  // namespace hunt
