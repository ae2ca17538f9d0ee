#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// A lamp that shines a cone of light from its object along the object's forward axis (+Z; a lamp
// turned 90 degrees about X points down), lighting every mesh in the cone per pixel, the brighter
// the nearer its axis and the lamp, to nothing at `range`. A view takes the first four lamps with
// some intensity; a scene without any is drawn exactly as before (the hunt has none).
class SpotLight : public Component {
public:
    static void reflect(Reflect<SpotLight>& r);

    Color color{1.0f, 0.95f, 0.82f, 1};
    float intensity = 1;     // times color; 0 is off
    float angle = 25;        // degrees from the axis to the cone's edge
    float softness = 0.35f;  // the part of the cone, from its edge inwards, where the light fades in (0..1)
    float range = 8;         // units from the lamp where its light has faded out
};

}  // namespace hunt
