#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/nav/NavGroundSource.h"
#include "platform/render/GroundSurface.h"
#include "platform/render/LodMeshSource.h"
#include "platform/terrain/Heightfield.h"

namespace hunt {

struct TriangleMesh;

// Ground with relief from a heightmap file, centred on its object (which is neither turned nor
// scaled). One heightfield drives everything: the drawn mesh (chunks of chunkCells cells, coarser
// with distance), the collider of a TerrainCollider on the same object and (unless navGround is
// false) the navmesh's walkable ground, both over the central solidSize. Colour comes from height and slope: groundColor,
// steepColor on slopes past steepSlope, highColor above highHeight, lowColor below lowHeight, with
// a little seeded variation so that near ground is not flat colour.
class Terrain : public Component, public NavGroundSource, public LodMeshSource, public GroundSurface {
public:
    static void reflect(Reflect<Terrain>& r);

    std::string heightmap;          // a 16-bit greyscale PNG in the content folder ("terrain/jungle.png")
    vec2 size{100, 100};            // extent along world X and Z, units
    vec2 heightRange{0, 10};        // heights of the darkest and brightest samples, units (relative to the object)
    vec2 solidSize{0, 0};           // the central part with a collider and navigation ground, units; 0: all of it
    int chunkCells = 32;            // cells along a drawn chunk's side (4..256)
    float lodDistance = 60;         // units: chunks nearer are drawn in full; each doubling halves the detail
    Color groundColor{0.3f, 0.5f, 0.25f, 1};
    Color steepColor{0.45f, 0.42f, 0.38f, 1};
    Color highColor{0.95f, 0.96f, 1.0f, 1};
    Color lowColor{0.3f, 0.5f, 0.25f, 1};
    float steepSlope = 35;          // degrees from level where the ground turns to steepColor
    float highHeight = 1e6f;        // units (relative to the object) above which it turns to highColor
    float lowHeight = -1e6f;        // units below which it turns to lowColor
    float colorNoise = 0.08f;       // how much brightness varies from place to place (0..1)
    bool navGround = true;          // false: scenery only, left out of the navmesh (a menu's backdrop)

    // The heightfield (read on first use); a flat one when the heightmap cannot be read, which is logged.
    const Heightfield& heightfield() const;
    // Replaces the heightfield (for tests and tools); the mesh and collider are rebuilt from it.
    void setHeightfield(Heightfield field);
    // The ground height under a world point, world units.
    float heightAt(vec3 world) const;
    // The steepness there, degrees from level.
    float slopeAt(vec3 world) const;
    // The triangles of the central solidSize in the object's frame (for the collider).
    std::shared_ptr<const TriangleMesh> solidTriangles() const;
    // Changes each time the heightfield is replaced.
    int version() const { return version_; }

    void addNavGround(NavGeometry& geometry) const override;
    std::shared_ptr<const LodMesh> lodMesh() override;
    // The height under (x, z) within the drawn extent.
    bool groundHeight(float x, float z, float& height) const override;
    const std::vector<LodMesh::Chunk>* chunkBounds() override;

private:
    // The sample ranges [i0, i1] x [j0, j1] of the solid part.
    void solidRange(int& i0, int& i1, int& j0, int& j1) const;
    Color colorAt(int i, int j) const;

    mutable std::shared_ptr<const Heightfield> field_;
    mutable std::shared_ptr<const TriangleMesh> solid_;
    std::shared_ptr<const LodMesh> mesh_;
    std::unique_ptr<std::vector<LodMesh::Chunk>> chunks_;  // of the heightfield of chunksVersion_
    int version_ = 0, chunksVersion_ = -1;
};

}  // namespace hunt
