#pragma once
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/ui/Tween.h"

namespace hunt {

class Component;

// Tweens its object's local scale between `from` and `to` (a rifle that grows when chosen, a
// panel that grows into view and shrinks away). Retained UI is laid out by rectangles, so on an
// object carrying UI (itself or below) the tween also scales every UI widget, label, button and
// slider rect of that subtree, by x and y of the value, about the centre of the object's own first
// UI rect (the centre of the layout when it has none); label font sizes follow y. The rects as
// they are at start count as scale 1. At scale 0 the panel is gone and its buttons take no press.
class TweenScale : public Tween {
public:
    TweenScale() { from = vec3(1); }

    static void reflect(Reflect<TweenScale>& r);
    void start() override;

protected:
    void apply(vec3 value) override;

private:
    struct Laid {
        ObjectRef object;      // the object carrying it (the component lives as long as it does)
        Component* component;  // a UI component of the subtree
        Rect rect;             // its rect at start
        int fontSize;          // a label's font size at start, else 0
    };
    void gather(GameObject& o);

    std::vector<Laid> laid_;
    vec2 pivot_{0};
    bool gathered_ = false;
};

}  // namespace hunt
