#pragma once
#include <memory>
#include <vector>

#include "platform/render/LodMesh.h"

namespace hunt {

// A component that has a LodMesh to draw at its object's pose (a terrain). The renderer asks for it
// each frame; the same pointer back means the mesh on the GPU is still good. Once uploaded, the
// mesh's vertex and index arrays are emptied.
class LodMeshSource {
public:
    virtual ~LodMeshSource() = default;
    // Null when there is nothing to draw.
    virtual std::shared_ptr<const LodMesh> lodMesh() = 0;
    // The bounds of the mesh's chunks (the same as its chunks will have), when they are known
    // without building it: the renderer then builds and uploads the mesh only once one of them
    // comes into a view, so a far terrain that is never seen holds no memory. Null: not known.
    virtual const std::vector<LodMesh::Chunk>* chunkBounds() { return nullptr; }
};

}  // namespace hunt
