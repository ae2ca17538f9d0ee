#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hunt {

// A component the frame calls. Override only the callbacks used; the engine calls just those.
class Behaviour : public Component {
public:
    // Once, before the first fixed step and update, in the first frame the object is active.
    virtual void start() {}
    // Every frame.
    virtual void update() {}
    // Every frame, after every update, routine and engine step.
    virtual void lateUpdate() {}
    // Every fixed step of 0.02 s of game time.
    virtual void fixedUpdate() {}
    // Every immediate-mode GUI pass (several a frame).
    virtual void onGUI() {}

    // A disabled behaviour gets no callbacks; its routines keep running.
    bool enabled = true;
    bool started() const { return started_; }
    // Active and enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this behaviour: it runs now up to its first wait and stops with the object.
    void startCoroutine(Routine routine);

private:
    friend class Engine;
    bool started_ = false;
};

}  // namespace hunt
