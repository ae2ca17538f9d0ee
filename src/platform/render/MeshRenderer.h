#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

// Draws one primitive mesh at its object's pose and scale: the low-poly parts that models
// (stags, trees, rocks, rifles) are built from.
class MeshRenderer : public Component {
public:
    std::string mesh = "box";  // "box", "sphere", "cylinder", "cone", "capsule" or "plane"; unit size
    Color color;
    bool visible = true;
    std::string layer;  // drawn by cameras whose cullingMask names it ("gun": the first-person view); "" default

    static void reflect(Reflect<MeshRenderer>& r) {
        r.field("mesh", &MeshRenderer::mesh).field("color", &MeshRenderer::color).field("visible", &MeshRenderer::visible)
            .field("layer", &MeshRenderer::layer);
    }
};

}  // namespace hunt
