#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

// One kind of plant or rock that the TerrainScatter on a parent object spreads over its terrain:
// which shape, how many, where it may stand, how much copies differ, and whether it blocks.
// Rules are placed in the order of the objects that carry them; each keeps its own seeded stream,
// so that a change to one rule leaves the others where they were.
class ScatterRule : public Component {
public:
    static void reflect(Reflect<ScatterRule>& r);

    // The shape, built in code: "broadleaf", "vinetree", "palm", "fern", "bush", "cactus", "drybush",
    // "boulder", "deadtree", "pine", "scree", "snowfir", "baretree", "icerock" or "tuft".
    std::string prototype = "bush";
    float density = 1;              // copies per 100 square units of the scattered area (0..50)
    vec2 slope{0, 30};              // degrees from level the ground may have under a copy
    vec2 heightBand{-1e6f, 1e6f};   // ground heights a copy may stand at, units relative to the terrain's object
    float clearing = 4;             // units kept free round each of the scatter's clearing points
    float spacing = 2;              // least distance between two copies of this rule (and between blocking copies), units
    vec2 scale{0.8f, 1.2f};         // size factor range
    float stretch = 0.15f;          // how much the height differs from the width (0..1)
    float tilt = 4;                 // most lean off the vertical, degrees
    Color color{0.25f, 0.5f, 0.2f, 1};        // the main colour (leaves, stone)
    Color secondColor{0.4f, 0.28f, 0.16f, 1}; // the second (trunk, snow, ice)
    float colorVariety = 0.15f;     // how much colour differs between copies (0..1)
    bool blocks = false;            // a collider and a navigation obstacle round the trunk or rock
    float obstacleRadius = 0.4f;    // units at size 1
    float obstacleHeight = 4;       // units at size 1
    float drawDistance = 1000;      // units: farther copies are not drawn (undergrowth near the eye only)
};

}  // namespace hunt
