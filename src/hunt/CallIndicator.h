#pragma once
#include "platform/core/Core.h"

namespace hunt {

class HerdCall;
class UILabel;

// Stag calls you can see: each time the herd calls, an arrow at the screen's edge points the way
// the call came from, relative to where the player faces (up: ahead, right edge: to the right,
// bottom: behind), for showFor seconds, so that a player without sound can hunt by it. Only while
// the settings say so (SavedKeys::callIndicatorOn: on by default while sound is off).
class CallIndicator : public Behaviour {
public:
    Ref<HerdCall> calls;   // the herd's calls
    ObjectRef player;      // whose facing the direction is taken from
    Ref<UILabel> arrow;    // the label moved to the edge and shown
    float showFor = 2.5f;  // seconds
    float margin = 60;     // reference units kept between the arrow's centre and the screen's edge
    float bearing = 0;     // degrees of the last call shown (0 ahead, positive to the right)
    bool showing = false;

    static void reflect(Reflect<CallIndicator>& r);
    void start() override;
    void update() override;

    // Where on the 1280 by 800 screen an arrow for that bearing sits (its centre), and its glyph.
    static vec2 edgePoint(float bearingDegrees, float margin);
    static const char* arrowFor(float bearingDegrees);

private:
    int32_t seen_ = 0;
    float left_ = 0;
};

}  // namespace hunt
