#pragma once

namespace hunt {

struct InputState;

// Something that may keep the devices from the game for a while (a card over the whole screen).
// Once a frame, right after the input states swap, the input system hands it the frame's state;
// whatever it takes out, nothing that reads the frame's input sees: not the UI, the GUI, the touch
// controls nor Input. The previous state is the last frame's after its gates, so taking a pointer
// or key out also takes out its edges.
class InputGate {
public:
    virtual ~InputGate() = default;
    virtual void filter(InputState& frame) = 0;
};

}  // namespace hunt
