#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/input/ControlProvider.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchControl.h"

namespace hunt {

template <class T>
class Reflect;
class InputSystem;

// The on-screen touch controls: the root object of a layout whose children carry TouchStick,
// TouchLookArea and TouchButton controls. It answers the named buttons and axes its controls
// carry, several fingers at once, each finger keeping the control it went down on.
//
//   root on, a finger on any of its controls (now or in the frame before)
//                          every name it carries answers from its controls (idle where no finger is)
//   root on, no finger     its names answer from the standard devices (keys, mouse)
//   root off (inactive or disabled)
//                          every name it carries reads idle: not held, axis 0
//
// Screen pixels map to reference units as the retained UI does (x·1280/width, y·800/height).
class TouchControls : public Behaviour, public ControlProvider {
public:
    static void reflect(Reflect<TouchControls>& r);

    int guiDepth = 50;          // GUI depth its pictures are drawn at
    bool mouseAsFinger = false;  // the window's mouse (touch -1) works the controls too; off, it
                                 // stays the mouse, whose buttons and motion answer from the devices
    // The player's layout, which the game sets: round controls grow or shrink by controlScale
    // (about the bottom corner of their side), every picture is drawn at this opacity (0 to 1),
    // and mirrored swaps every control's rect left to right.
    float controlScale = 1;
    float opacity = 1;
    bool mirrored = false;

    // The layout its controls are placed by on the engine's screen now.
    TouchControl::Layout layout() const;

    std::optional<bool> button(std::string_view name, bool previousFrame) const override;
    std::optional<float> axis(std::string_view name) const override;

    // Whether a finger holds one of its controls now or held one in the frame before.
    bool inUse() const;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void onGUI() override;

private:
    void refresh() const;
    bool on() const;
    void controls(std::vector<TouchControl*>& out) const;

    InputSystem* input_ = nullptr;
    // The touches last worked from: a refresh happens when the input system's states change.
    mutable std::vector<Touch> seenNow_, seenBefore_;
    mutable bool seenOn_ = false, refreshed_ = false;
    mutable std::vector<TouchControl*> controls_;
};

}  // namespace hunt
