#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Core.h"

namespace hunt {

// Draws one mesh at its object's pose and scale: a primitive shape of unit size (the low-poly
// parts that trees, rocks and rifles are built from), or a mesh of a model file under the content
// folder (the animals: "model": "models/jungle_stag.gltf", "mesh": "Head"). A model's vertex
// colours are multiplied by `color`.
class MeshRenderer : public Component {
public:
    std::string mesh = "box";  // "box", "sphere", "cylinder", "cone", "capsule" or "plane"; or a mesh of `model`
    std::string model;         // a glTF 2.0 file under the content folder; "" for a primitive shape
    Color color;
    bool visible = true;
    std::string layer;  // drawn by cameras whose cullingMask names it ("gun": the first-person view); "" default

    static void reflect(Reflect<MeshRenderer>& r);

    // Which of a renderer's shapes drew this, for which model and mesh: the renderer looks the
    // shape up again only when they change. Not content.
    struct DrawCache {
        uint64_t renderer = 0;  // the renderer's id (0: none yet)
        std::string model, mesh;
        int shape = -1;
    };
    mutable DrawCache drawCache;
};

}  // namespace hunt
