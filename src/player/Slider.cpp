/*
 * Writes the slider's position into the tagged camera's field of view every frame, replacing any
 * value set earlier. Without the slider or the camera it changes nothing.
 */
#include "player/Slider.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace hunt {

void Slider::reflect(Reflect<Slider>& r) { r.field("_slider", &Slider::_slider).requireObject("Slider1"); }

void Slider::start() {
    GameObject* o = GameObject::find("Slider1");
    _slider = o ? o->getComponent<UISlider>() : nullptr;
}

void Slider::update() {
    UISlider* s = _slider.get();
    GameObject* main = GameObject::findWithTag("MainCamera");
    Camera* cam = main ? main->getComponent<Camera>() : nullptr;
    if (!s || !cam) return;
    // Clamping keeps the angle within 40 to 100; a value of 0.5 gives 70.
    cam->fieldOfView = Min + (Max - Min) * std::clamp(s->value, 0.0f, 1.0f);
}

}  // namespace hunt
