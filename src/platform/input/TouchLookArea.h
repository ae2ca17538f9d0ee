#pragma once
#include "platform/input/TouchControl.h"

namespace hunt {

// A look pad: the finger's motion since the last frame, in reference units times sensitivity,
// read as two axes clamped to -1..1 (right and up positive).
class TouchLookArea : public TouchControl {
public:
    static void reflect(Reflect<TouchLookArea>& r);

    std::string horizontal = "Mouse X";
    std::string vertical = "Mouse Y";
    float sensitivity = 0.1f;  // axis units per reference unit moved in one frame

    bool carriesAxis(std::string_view name) const override { return name == horizontal || name == vertical; }
    void track(const vec2* now, const vec2* previous) override;
    float axis(std::string_view name) const override;

private:
    vec2 value_{0};
};

}  // namespace hunt
