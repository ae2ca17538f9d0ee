#include "platform/kit/Burst.h"

#include <algorithm>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hunt {

namespace {
constexpr float kRounding = 1e-4f;  // seconds: less than this left of visibleTime (frame times summed) is none
}  // namespace

void Burst::reflect(Reflect<Burst>& r) {
    r.field("visibleTime", &Burst::visibleTime).field("growth", &Burst::growth);
}

void Burst::start() {
    scale_ = transform().localScale();
    if (auto* sound = gameObject()->getComponent<AudioSource>(); sound && AudioSettings::effectsOn()) sound->play();
}

void Burst::update() {
    if (!showing_) return;
    // The first frame counts from nothing, so the effect shows in the frame it starts.
    age_ += Time::deltaTime();
    if (age_ >= visibleTime - kRounding) {
        showing_ = false;
        for (GameObject* child : transform().children()) child->setActive(false);
        return;
    }
    const float t = visibleTime > 0 ? std::clamp(age_ / visibleTime, 0.0f, 1.0f) : 1.0f;
    transform().setLocalScale(scale_ * (1 + (growth - 1) * t));
}

}  // namespace hunt
