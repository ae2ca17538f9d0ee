/*
 * Registers the lamp's colour, strength, cone shape and reach with the reflection system, under
 * their member names.
 */
#include "platform/render/SpotLight.h"

#include "platform/core/Reflect.h"

namespace hunt {

void SpotLight::reflect(Reflect<SpotLight>& r) {
    r.field("color", &SpotLight::color)
        .field("intensity", &SpotLight::intensity)
        .field("angle", &SpotLight::angle)
        .field("softness", &SpotLight::softness)
        .field("range", &SpotLight::range);
}

}  // namespace hunt
