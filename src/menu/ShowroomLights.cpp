/*
 * Each frame, reads the store's current choice and steps the lamps and the view toward it. Nothing
 * about the choice is remembered here, so a change of rifle midway simply turns the fades around
 * from where they are.
 */
#include "menu/ShowroomLights.h"

#include <algorithm>

#include "menu/GunStoreManager.h"
#include "platform/render/SpotLight.h"

namespace hunt {

void ShowroomLights::reflect(Reflect<ShowroomLights>& r) {
    r.field("store", &ShowroomLights::store)
        .field("lamps", &ShowroomLights::lamps)
        .field("view", &ShowroomLights::view)
        .field("litIntensity", &ShowroomLights::litIntensity)
        .field("fadeSpeed", &ShowroomLights::fadeSpeed)
        .field("glide", &ShowroomLights::glide);
}

void ShowroomLights::update() {
    const GunStoreManager* s = store.get();
    if (!s) return;
    const float dt = Time::deltaTime();
    // GunNo counts from 1 and lamps from 0, so GunNo 3 lights lamps[2]; a number matching no lamp
    // fades them all out.
    const int chosen = s->GunNo - 1;
    for (size_t i = 0; i < lamps.size(); ++i) {
        SpotLight* lamp = componentOf<SpotLight>(lamps[i]);
        if (!lamp) continue;
        const float target = static_cast<int>(i) == chosen ? litIntensity : 0.0f;
        const float step = fadeSpeed * dt;
        // The min and max stop a lamp exactly on its target: from 1.9 with a step of 0.2 it ends
        // at 2.0, not 2.1.
        lamp->intensity = lamp->intensity < target ? std::min(lamp->intensity + step, target) : std::max(lamp->intensity - step, target);
    }
    GameObject* eye = view.get();
    const GameObject* rifle = s->chosenRifle().get();
    if (!eye || !rifle) return;
    vec3 p = eye->transform().position();
    // At glide 6, a 0.05 s frame closes 0.3 of the gap. The cap at 1 keeps a long frame from
    // carrying the view past the rifle.
    p.x += (rifle->transform().position().x - p.x) * std::min(glide * dt, 1.0f);
    eye->transform().setPosition(p);
}

}  // namespace hunt
