#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// A picture or panel: a rectangle of the 1280 by 800 reference layout, flat-coloured or textured.
// Drawn while it is enabled and its object is active in the hierarchy.
class UIWidget : public Behaviour {
public:
    static void reflect(Reflect<UIWidget>& r);

    Rect rect;            // reference units, top-left origin (the layout is 1280 by 800, scaled to the screen)
    Color color;          // tint; white shows a texture as it is
    float alpha = 1;      // 0 (invisible) to 1, multiplies color.a
    int depth = 0;        // larger draws on top
    std::string texture;  // a file under content/; "" for a flat colour
};

}  // namespace hunt
