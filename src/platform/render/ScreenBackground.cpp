/*
 * Chooses a scene's clear colour in two steps: a search through its objects for one that supplies
 * a colour, then a fallback hashed from the scene itself. The fallback varies hue alone, at fixed
 * saturation and brightness.
 */
#include "platform/render/ScreenBackground.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hunt {

namespace {

constexpr Color kNothingLoaded{0.05f, 0.05f, 0.05f, 1};

// A muted colour from a hue in degrees.
Color mutedHue(float hue) {
    const float s = 0.45f, v = 0.30f;
    // For hue 90, c is 0.135, x is 0.0675 and m is 0.165, which gives (0.2325, 0.30, 0.165).
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) r = c, g = x;
    else if (hue < 120) r = x, g = c;
    else if (hue < 180) g = c, b = x;
    else if (hue < 240) g = x, b = c;
    else if (hue < 300) r = x, b = c;
    else r = c, b = x;
    return Color{r + m, g + m, b + m, 1};
}

}  // namespace

void ScreenBackground::reflect(Reflect<ScreenBackground>& r) { r.field("color", &ScreenBackground::color); }

Color ScreenBackground::of(const Scene& scene) {
    if (scene.index < 0) return kNothingLoaded;
    for (GameObject* o : scene.objects()) {
        // Skipping inactive and removed objects lets a later one supply the colour.
        if (!o->activeInHierarchy() || o->removed()) continue;
        if (const auto* background = o->getComponent<ScreenBackground>()) return background->color;
    }
    // The '#' keeps "Level1" with index 2 apart from "Level" with index 12.
    const size_t h = std::hash<std::string>{}(scene.name + "#" + std::to_string(scene.index));
    return mutedHue(static_cast<float>(h % 360));
}

}  // namespace hunt
