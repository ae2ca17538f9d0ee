#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/ControlProvider.h"
#include "platform/input/InputGate.h"
#include "platform/input/InputState.h"

namespace hunt {

class Engine;
class TouchPainter;

// Keeps the previous and current input states and swaps them at the start of every frame.
// Window events and script lines write `next()`; the frame reads current and previous.
class InputSystem : public EngineSystem {
public:
    static InputSystem* of(Engine& engine);

    // The state being gathered for the next frame.
    InputState& next() { return next_; }
    const InputState& current() const { return current_; }
    const InputState& previous() const { return previous_; }

    void input() override;

    void addProvider(ControlProvider* p) { providers_.push_back(p); }
    void removeProvider(ControlProvider* p);
    const std::vector<ControlProvider*>& providers() const { return providers_; }

    // Gates filter the frame's state in the order they were added (see InputGate). A gate must
    // outlive this system or be removed first.
    void addGate(InputGate* g) { gates_.push_back(g); }
    void removeGate(InputGate* g);

    // Named controls as Input reports them.
    bool button(std::string_view name, bool previousFrame) const;
    float axis(std::string_view name) const;

    // While this key is held the mouse is never held for looking: the cursor comes back (the world
    // goes on) so that on-screen buttons can be clicked, and the mouse neither looks nor fires.
    static constexpr const char* kFreeCursorKey = "LeftAlt";

    // The look axes from the mouse: pixels moved in one frame of kMouseReferenceFrame seconds,
    // times kMousePixelScale (10 pixels in a 60th of a second read 1), scaled to the frame's real
    // length so that a look turns by the same angle per pixel at any frame rate. Never clamped.
    static constexpr float kMousePixelScale = 0.1f;
    static constexpr float kMouseReferenceFrame = 1.0f / 60;
    static float mouseAxis(float pixels);

    // Asks, for this frame, that the window hold the mouse for looking (hidden, every motion a
    // look delta): a player who can look around now. Each frame's input phase clears it. Not
    // granted while kFreeCursorKey is held.
    void wantLook() { lookWanted_ = !cursorFreed(); }
    // kFreeCursorKey is held this frame.
    bool cursorFreed() const { return current_.keys.count(kFreeCursorKey) > 0; }
    // Whether anything asked for look input in the last frame.
    bool lookWanted() const { return lookWanted_; }
    // Whether a finger (a touch that is not the window's mouse) has touched the screen in this run.
    bool fingerSeen() const { return fingerSeen_; }
    static constexpr int kMouseTouchId = -1;  // the touch id the window gives the mouse

    // What the on-screen controls draw their pictures with: lent by the GUI service for the length
    // of its passes, null outside them (input itself draws nothing).
    void setTouchPainter(TouchPainter* p) { painter_ = p; }
    TouchPainter* touchPainter() const { return painter_; }

private:
    bool deviceButton(const InputState& s, std::string_view name) const;
    float deviceAxis(const InputState& s, std::string_view name) const;

    InputState next_, current_, previous_;
    std::vector<ControlProvider*> providers_;
    std::vector<InputGate*> gates_;
    bool lookWanted_ = false;
    bool fingerSeen_ = false;
    TouchPainter* painter_ = nullptr;
};

}  // namespace hunt
