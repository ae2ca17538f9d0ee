#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace hunt {

// A large static mesh (a terrain) drawn in chunks, each with several levels of detail: the renderer
// draws each chunk the camera sees at the level its distance calls for. Positions are in the frame
// of the object that owns the mesh.
struct LodMesh {
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;       // unit normal
        std::uint8_t r, g, b, a;  // colour, 0..255
    };
    // A run of indices (three per triangle).
    struct Range {
        std::uint32_t first = 0, count = 0;
    };
    struct Chunk {
        glm::vec3 centre{0.0f};  // of its bounds
        float radius = 0;        // a sphere round centre that holds every level
        float top = 0;           // the highest point
    };
    // The renderer empties these once they are on the GPU (see releaseArrays); the chunks and
    // ranges stay, so the mesh is drawn the same way.
    mutable std::vector<Vertex> vertices;
    mutable std::vector<std::uint32_t> indices;
    std::vector<Chunk> chunks;
    // ranges[level][chunk]: level 0 the finest. Ranges of neighbouring chunks of one level follow
    // each other, so a run of them draws in one call.
    std::vector<std::vector<Range>> ranges;
    // A chunk nearer than this (units from the eye to its bounds) is drawn at level 0; each doubling
    // of the distance takes the next coarser level.
    float lodDistance = 60;

    // Frees the vertex and index arrays (a terrain's take megabytes; the GPU holds its own copy).
    void releaseArrays() const {
        std::vector<Vertex>().swap(vertices);
        std::vector<std::uint32_t>().swap(indices);
    }

    // The level a chunk at that distance from the eye is drawn at.
    int levelAt(float distance) const {
        int level = 0;
        for (float d = lodDistance; distance >= d && level + 1 < static_cast<int>(ranges.size()); d *= 2) ++level;
        return level;
    }
};

}  // namespace hunt
