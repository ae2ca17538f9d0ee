/*
 * Lists the fields of a scatter rule for reflection, each under the name of its member.
 */
#include "platform/terrain/ScatterRule.h"

#include "platform/core/Reflect.h"

namespace hunt {

// The defaults stay in the member initialisers; a new member needs its own field call here to be
// reachable by name, and renaming a string changes the name that readers must use.
void ScatterRule::reflect(Reflect<ScatterRule>& r) {
    r.field("prototype", &ScatterRule::prototype).field("density", &ScatterRule::density).field("slope", &ScatterRule::slope);
    r.field("heightBand", &ScatterRule::heightBand).field("clearing", &ScatterRule::clearing);
    r.field("spacing", &ScatterRule::spacing).field("scale", &ScatterRule::scale).field("stretch", &ScatterRule::stretch);
    r.field("tilt", &ScatterRule::tilt).field("color", &ScatterRule::color).field("secondColor", &ScatterRule::secondColor);
    r.field("colorVariety", &ScatterRule::colorVariety).field("blocks", &ScatterRule::blocks);
    r.field("obstacleRadius", &ScatterRule::obstacleRadius).field("obstacleHeight", &ScatterRule::obstacleHeight);
    r.field("drawDistance", &ScatterRule::drawDistance);
}

}  // namespace hunt
