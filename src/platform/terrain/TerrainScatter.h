#pragma once
#include <memory>
#include <vector>

#include "platform/core/Core.h"
#include "platform/nav/NavObstacleSource.h"
#include "platform/render/LodMeshSource.h"

namespace hunt {

class Terrain;
class ScatterRule;
struct TriangleMesh;

// Plants and rocks spread over a terrain by the ScatterRule components on this object's
// descendants, instead of placed one by one. Placement is seeded and repeatable: copies stand in
// the central `area` of the terrain, where a rule's slope and height band allow, `clearing` units
// from each clearing point (the objects listed and their children: start, spawn and target points)
// and `spacing` apart. They are drawn as one mesh in square chunks (one call per chunk in view; a
// chunk keeps only the copies whose drawDistance reaches it, and from twice lodDistance on draws
// coarse copies with a fraction of the triangles). Copies of blocking rules are
// navigation obstacles (NavObstacleSource) and, with a ScatterCollider on the same object, solid.
// The object stands at the terrain's position and is neither turned nor scaled.
class TerrainScatter : public Component, public NavObstacleSource, public LodMeshSource {
public:
    static void reflect(Reflect<TerrainScatter>& r);

    Ref<Terrain> terrain;             // the ground to stand on ("@JungleGround:Terrain")
    int seed = 1;                     // the same seed and rules give the same copies
    vec2 area{100, 100};              // the scattered square round the terrain's centre, units along X and Z
    std::vector<ObjectRef> clearings; // points kept clear, each with its children
    float chunkSize = 28;             // side of a drawn chunk, units
    float lodDistance = 24;           // units: levels of detail begin at 1, 2, 4, 8 ... times it (coarse from 2); a
                                      // copy stops being drawn at the first level that begins past its drawDistance

    // One placed copy, in this object's frame.
    struct Copy {
        int rule = 0;       // index into rules()
        vec3 position{0};   // its foot on the ground
        float yaw = 0;      // degrees
        float size = 1;
    };
    // The rules in placement order.
    const std::vector<ScatterRule*>& rules() const;
    // Every copy (placed on first use).
    const std::vector<Copy>& copies() const;
    // The footprint radius of a blocking copy, units (0 for undergrowth).
    float blockRadius(const Copy& copy) const;
    // Upright prisms round every blocking copy, in this object's frame (for ScatterCollider).
    std::shared_ptr<const TriangleMesh> solidTriangles() const;

    void addNavObstacles(NavGeometry& geometry) const override;
    std::shared_ptr<const LodMesh> lodMesh() override;

private:
    void place() const;

    mutable bool placed_ = false;
    mutable std::vector<ScatterRule*> rules_;
    mutable std::vector<Copy> copies_;
    mutable std::shared_ptr<const TriangleMesh> solid_;
    std::shared_ptr<const LodMesh> mesh_;
};

}  // namespace hunt
