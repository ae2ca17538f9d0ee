#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

class AudioSource;
class MasterChild;
class UILabel;

// The hunt clock's last seconds, on the clock's label: below `below` seconds left the label turns
// `warnColor` and swells for a moment each time its seconds go down, and the label's own audio
// source ticks then (while the sound switch is on). The referee still writes the label's text.
class LowTimeClock : public Behaviour {
public:
    Ref<MasterChild> master;               // the hunt's referee (its Levelstime and states)
    float below = 10;                      // seconds left from which the clock warns
    Color warnColor{1, 0.36f, 0.3f, 1};    // the clock's colour while it warns
    float swell = 0.22f;                   // how much the text grows at each second (share of its size)
    // Put before the time while it warns, so that the warning is not told by colour alone.
    std::string warnMark = "! ";
    bool warning = false;                  // the clock shows the warning now
    int32_t ticks = 0;                     // ticks asked for in this hunt

    static void reflect(Reflect<LowTimeClock>& r);
    void start() override;
    void lateUpdate() override;

    // The share by which the text grows with `since` seconds after its seconds went down (0 to 1:
    // up and back within the first 0.4 s).
    static float swellAt(float since);

private:
    Color normalColor_;
    int normalSize_ = 0;
    int shownSeconds_ = 0;  // the whole seconds the clock showed last frame
    bool started_ = false;
};

}  // namespace hunt
