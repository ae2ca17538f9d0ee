/*
 * Runs the real engine to check that the Slider component turns a UISlider's value into the main
 * camera's field of view, one frame for each value.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISlider.h"
#include "player/Slider.h"

namespace hunt::test {
namespace {

TEST(SliderFov, MapsTheSliderValueFromFortyToAHundredDegreesClamped) {
    registerGameTypes();
    Engine engine;
    auto* slider = engine.scene().create("Slider1")->addComponent<UISlider>();
    GameObject* cam = engine.scene().create("MainCamera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<Camera>();
    engine.scene().create("Zoom")->addComponent<Slider>();
    struct Case {
        float value, degrees;
    };
    // Degrees are 40 + 60 * value, so 0.5 gives 70; -1 and 2 lie outside 0 to 1 and stop at 40 and
    // 100.
    for (const Case c : {Case{0, 40}, Case{1, 100}, Case{0.5f, 70}, Case{-1, 40}, Case{2, 100}}) {
        slider->value = c.value;
        engine.frame(1.0 / 60);
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.degrees) << c.value;
    }
}

}  // namespace
}  // namespace hunt::test
