#pragma once
#include "platform/core/Core.h"
#include "platform/ui/UISlider.h"

namespace hunt {

// Drives the field of view of the first camera tagged "MainCamera" from the on-screen slider
// "Slider1": Min degrees at the left end, Max at the right.
class Slider : public Behaviour {
public:
    static void reflect(Reflect<Slider>& r);

    Ref<UISlider> _slider;  // the slider on "Slider1", found at start

    void start() override;
    void update() override;

private:
    float Max = 100;  // degrees at value 1
    float Min = 40;   // degrees at value 0
};

}  // namespace hunt
