#pragma once
#include "platform/input/TouchControl.h"

namespace hunt {

// A thumb stick: the finger's offset from the rect's centre, over half the rect's smaller side,
// kept inside the unit circle, read as two axes (right and up positive).
class TouchStick : public TouchControl {
public:
    static void reflect(Reflect<TouchStick>& r);

    std::string horizontal = "Horizontal";  // axis name of the sideways offset
    std::string vertical = "Vertical";      // axis name of the upward offset

    bool carriesAxis(std::string_view name) const override { return name == horizontal || name == vertical; }
    void track(const vec2* now, const vec2* previous) override;
    float axis(std::string_view name) const override;

    vec2 value() const { return value_; }  // each -1 to 1

private:
    vec2 value_{0};
};

}  // namespace hunt
