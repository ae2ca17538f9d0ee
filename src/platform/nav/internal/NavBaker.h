#pragma once
// Internal to the nav service: included only by src/platform/nav sources. NavWorld uses the baker;
// the baker knows nothing of NavWorld (the world stamps the content hash on what it installs).
#include <string>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/internal/NavTileSet.h"

namespace hunt {

// Turns walkable ground and obstacles into navmesh tiles: each tile touching ground is voxelised,
// obstacle footprints are cut out, the rest eroded by the agent radius and polygonised. Tiles are
// independent, so they are baked on several threads; the result does not depend on the thread count.
class NavBaker {
public:
    // Fills out's params and tiles (its hash is left to the caller); false with *error naming the bad input or failing stage.
    static bool bake(const NavGeometry& geometry, const NavBuildSettings& settings, NavTileSet& out,
                     std::string* error);
    // Checks the inputs; false with *error naming the first bad value.
    static bool validate(const NavGeometry& geometry, const NavBuildSettings& settings, std::string* error);
};

}  // namespace hunt
