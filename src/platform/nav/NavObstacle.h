#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

// Something the navmesh goes around (a tree, rock, dune or ridge), standing on its object's
// position: a box turned with the object about the vertical, or an upright cylinder.
class NavObstacle : public Component {
public:
    std::string shape = "box";  // "box" or "cylinder"
    vec3 size{1, 1, 1};         // box extent along the object's axes, units
    float radius = 0.5f;        // cylinder radius, units
    float height = 2.0f;        // cylinder height, units
    static void reflect(Reflect<NavObstacle>& r) {
        r.field("shape", &NavObstacle::shape).field("size", &NavObstacle::size).field("radius", &NavObstacle::radius);
        r.field("height", &NavObstacle::height);
    }
};

}  // namespace hunt
