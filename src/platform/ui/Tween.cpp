/*
 * Steps a factor by frame time and passes the blended value to the derived class's apply.
 */
#include "platform/ui/Tween.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace hunt {

bool Tween::isPlaying() const { return (direction > 0 && factor < 1) || (direction < 0 && factor > 0); }

vec3 Tween::value() const {
    const float t = std::clamp(factor, 0.0f, 1.0f);
    return from + (to - from) * t;
}

void Tween::start() { apply(value()); }

void Tween::update() {
    if (!isPlaying()) return;
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With a duration of 2, a frame of 0.5 seconds gives a step of 0.25.
    const float step = duration > 0 ? dt / duration : 1.0f;
    factor = std::clamp(factor + static_cast<float>(direction) * step, 0.0f, 1.0f);
    apply(value());
}

}  // namespace hunt
