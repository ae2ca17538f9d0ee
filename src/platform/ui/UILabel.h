#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// A line of text placed in a rectangle of the 1280 by 800 reference layout.
// Drawn while it is enabled and its object is active in the hierarchy.
class UILabel : public Behaviour {
public:
    static void reflect(Reflect<UILabel>& r);

    std::string text;            // UTF-8
    Color color;                 // text colour; its alpha is the label's opacity
    int fontSize = 24;           // reference units (pixels at 1280 by 800), at least 1
    // Reference units, top-left origin. The text is centred vertically in a rect with a height
    // (else its top is at y) and placed by `align` across a rect with a width (else about x).
    Rect rect;
    int depth = 0;               // larger draws on top
    std::string align = "left";  // "left", "center" or "right"
};

}  // namespace hunt
