#pragma once
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/core/EngineSystem.h"

namespace hunt {

class Engine;
class InputSystem;

// Plays a checked script into a running engine, one frame at a time. Before each frame, every line due
// by then applies in file order: controls go into the input gathered for the frame, and calls run their
// handler in the frame's input phase, after the input and UI systems (so a call sees the frame's time,
// as a button pressed in that frame would). Controls with a duration are let go in the first frame at
// or after their end. Add it to the engine after the InputSystem and the UiSystem.
//
//   press:  button down in the frame it applies, up in the next, then back to the devices
//   hold:   button down from that frame while time < at + for, then up for one frame, then the devices
//   axis:   axis at value while time < at + for, then the devices
//   key:    key down while time < at + for (without "for": that frame only)
//   tap:    a touch Began at the pixel in that frame, Ended in the next
//   down/move/up: finger n's touch (id kFirstFingerId + n) Began, Moved, Ended, as a window's finger
//           events make them; a down or up in the frame of that finger's last down or up waits for
//           the next frame (each is seen by at least one), and so do its lines after it
class ScriptPlayer : public EngineSystem {
public:
    ScriptPlayer(Script script, Engine& engine, InputSystem& input);

    // Applies what is due at `now` (seconds since the run started); call it before the frame runs.
    // Returns how many dump lines came due (the caller writes that many state lines after the frame).
    int beforeFrame(double now);
    // Runs the calls that came due for this frame.
    void input() override;
    // True when every line has applied and nothing is still held (a finger left down included).
    bool finished() const;

    // The id the first scripted touch gets; later taps count up from it.
    static constexpr int kFirstTouchId = 1 << 20;
    // The touch id of script finger n is kFirstFingerId + n, clear of the window's own (from 0) and of taps.
    static constexpr int kFirstFingerId = 1 << 19;

private:
    // A control the script set that must be changed later.
    struct Release {
        double due;           // seconds; applies in the first frame at or after
        ScriptLine::Kind kind;
        std::string name;
        int touchId = 0;
        bool final = false;   // hold/press: the "up" frame has passed, hand back to the devices
    };

    // A script finger: down or not, and when it last went down or lifted.
    struct Finger {
        bool down = false;
        double changed = -1;  // seconds
    };

    void apply(const ScriptLine& line, double now, int& dumps);
    // Applies a down, move or up now, or adds it to `waiting` (see above).
    void applyFinger(const ScriptLine& line, double now, std::vector<const ScriptLine*>& waiting);
    // False when it must wait for the next frame.
    bool touchFinger(const ScriptLine& line, double now);
    void call(const ScriptLine& line);
    void release(Release& r, std::vector<Release>& later);

    Script script_;
    Engine& engine_;
    InputSystem& input_;
    std::vector<const ScriptLine*> calls_;  // due this frame, run in the input phase
    std::vector<size_t> order_;  // line indexes sorted by time (file order among equal times)
    size_t next_ = 0;            // first of order_ not yet applied
    std::vector<Release> releases_;
    int nextTouchId_ = kFirstTouchId;
    Finger fingers_[ScriptLine::kMaxFinger + 1];
    std::vector<const ScriptLine*> waiting_;  // finger lines held over to the next frame, in order
};

}  // namespace hunt
