#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"
#include "platform/minimap/MinimapMarker.h"

namespace hunt {

template <class T>
class Reflect;

// The minimap: a north-up top-down view of the `range` units round the object tagged `follow`,
// in `rect` of the 1280 by 800 layout, with a marker for that object and one per object tagged
// with one of `markerTags` inside the view. The view is the Camera on `view` (a child), which it
// keeps above the followed object looking down, orthographic, over rect. The whole minimap is
// shown and hidden by switching its object on and off.
class Minimap : public Behaviour {
public:
    static void reflect(Reflect<Minimap>& r);

    std::string follow;                            // tag of the object at the centre; "" shows nothing
    std::vector<std::string> markerTags;           // tags of the objects marked
    float range = 60;                              // units from the centre to the view's edge
    float height = 120;                            // units the view camera floats above the centre
    Rect rect{1010, 110, 240, 240};                // reference units
    ObjectRef view;                                // the object with the view Camera; may be empty
    std::string frame;                             // picture drawn over rect; "" for none
    std::string playerMarker;                      // picture of the followed object's marker
    std::string markerTexture;                     // picture of the other markers
    float markerSize = 14;                         // reference units across a marker
    int guiDepth = 90;                             // GUI depth of the frame and markers

    // This frame's markers (the followed object's first), recomputed at the end of every frame.
    const std::vector<MinimapMarker>& markers() const { return markers_; }
    // A world point on the layout (reference units); whether it lies inside the view.
    bool toMap(vec3 world, vec3 centre, vec2& point) const;

    void start() override;
    void lateUpdate() override;
    void onGUI() override;

private:
    void refresh();
    std::vector<MinimapMarker> markers_;
};

}  // namespace hunt
