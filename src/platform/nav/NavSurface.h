#pragma once
#include "platform/core/Core.h"

namespace hunt {

// Walkable ground for the navmesh: a rectangle centred on its object, level with it.
class NavSurface : public Component {
public:
    vec2 size{10, 10};  // extent along world X and Z, units
    static void reflect(Reflect<NavSurface>& r) { r.field("size", &NavSurface::size); }
};

}  // namespace hunt
