#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace hunt {

class MasterChild;
class UILabel;

// The first-hunt briefing: the first time a player starts a hunt of an area from the menu, a card
// says, before the clock runs, how many stags there are and how long the hunt lasts, how to scope
// and fire with the controls in use (touchLines after a finger has touched the screen in this
// run, mouseLines otherwise) and which way the herd lies. The referee holds the clock and the
// player while it shows; Begin (its button, or Space) closes it and saves the area's key
// (SavedKeys::briefedKey), so that it shows once per area. A hunt started from the command line
// (--scene) shows none.
class HuntBriefing : public Behaviour {
public:
    Ref<MasterChild> master;
    ObjectRef card;                        // the card's root (hidden unless it shows)
    Ref<UILabel> titleLabel, goalLabel, herdLabel;
    Ref<UILabel> controlLabel1, controlLabel2;  // the first two lines of one of the line lists
    std::vector<std::string> touchLines;   // how to play on a touch screen
    std::vector<std::string> mouseLines;   // how to play with a mouse and keyboard
    bool showing = false;

    static void reflect(Reflect<HuntBriefing>& r);
    void start() override;
    void update() override;

    void Begin();

    // "ahead", "ahead to your right", "to your right", ... for a bearing in degrees (0 ahead,
    // positive to the right), with the arrow that points that way on the screen.
    static std::string bearingText(float degrees);

private:
    void fill();
};

}  // namespace hunt
