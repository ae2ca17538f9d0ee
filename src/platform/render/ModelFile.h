#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"

namespace hunt {

// A model under the content folder, stored as glTF 2.0 (a .gltf with its buffers embedded as
// base64, or a .glb) and read through tinygltf: its meshes by name, each the triangles of its
// first primitive with positions, normals and vertex colours (white where it has none).
//
// Reading checks everything before it copies anything: the file's size, that every accessor the
// meshes use has a known layout and lies inside its buffer view and buffer, and that every index
// names a vertex; a mesh holds at most 65,535 vertices. External buffers and images are not read.
class ModelFile {
public:
    struct Vertex {
        float px, py, pz;
        float nx, ny, nz;
        uint8_t r, g, b, a;
    };
    struct Mesh {
        std::string name;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;  // three per triangle
        vec3 centre = vec3(0);          // of the bounding sphere, in the mesh's own frame
        float radius = 0;
    };

    static constexpr size_t kMaxBytes = size_t(16) << 20;
    static constexpr size_t kMaxVertices = 65535;

    std::vector<Mesh> meshes;

    // The mesh of that name, or null.
    const Mesh* mesh(std::string_view name) const;

    // Reads the file at path; false with the reason (not naming the file).
    static bool read(const std::string& path, ModelFile& out, std::string& error);
    // The file `file` of the content folder `dir`, read once and shared until the file changes;
    // null with the reason, naming `file`.
    static std::shared_ptr<const ModelFile> load(const std::string& dir, const std::string& file, std::string& error);
    // What is wrong with using mesh `mesh` of `file` under `dir` ("" when nothing is): the reason
    // the file does not load, or that it has no such mesh (naming the meshes it has).
    static std::string check(const std::string& dir, const std::string& file, const std::string& mesh);
};

}  // namespace hunt
