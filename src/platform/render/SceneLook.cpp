/*
 * Gives the look's eleven settings their reflected names, and finds the look closest to a point by
 * scanning every object of the scene afresh on each call, keeping nothing between calls.
 */
#include "platform/render/SceneLook.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hunt {

void SceneLook::reflect(Reflect<SceneLook>& r) {
    r.field("skyColor", &SceneLook::skyColor)
        .field("fogColor", &SceneLook::fogColor)
        .field("fogStart", &SceneLook::fogStart)
        .field("fogEnd", &SceneLook::fogEnd)
        .field("sunDirection", &SceneLook::sunDirection)
        .field("sunColor", &SceneLook::sunColor)
        .field("ambientColor", &SceneLook::ambientColor)
        .field("sunSize", &SceneLook::sunSize)
        .field("cloudCount", &SceneLook::cloudCount)
        .field("cloudColor", &SceneLook::cloudColor)
        .field("cloudSeed", &SceneLook::cloudSeed);
}

const SceneLook* SceneLook::nearest(const Scene& scene, vec3 point) {
    const SceneLook* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->removed()) continue;
        for (const auto& c : o->components()) {
            auto* look = dynamic_cast<const SceneLook*>(c.get());
            if (!look) continue;
            vec3 d = o->transform().position() - point;
            // The squared distance ranks looks as the true distance would, without a square root:
            // offsets (3, 0, 4) and (0, 6, 0) give 25 and 36, so the first wins.
            const float distance = glm::dot(d, d);
            // Strictly less, so of two looks equally far away the one met first in the scan stays.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = look;
            }
        }
    }
    return best;
}

}  // namespace hunt
