#pragma once

namespace hunt {

// A runtime service the frame drives (input, physics, navigation, animation, GUI, rendering…).
// Systems run in the order they were added; every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Phase 1: swap input states and apply this frame's events.
    virtual void input() {}
    // Phase 3: after every behaviour's fixedUpdate, once per fixed step (dt = 0.02 s).
    virtual void fixedStep(float dt) {}
    // Phase 6: after routines (navigation agents move, animations advance). dt: scaled seconds.
    virtual void engineStep(float dt) {}
    // Phase 9: immediate-mode GUI passes.
    virtual void gui() {}
    // Phase 9: drawing (window and off-screen only).
    virtual void render() {}
    // Before the old scene's objects are removed for a scene load (and when the engine shuts down).
    virtual void sceneUnloading() {}
    // After a new scene has been built and woken.
    virtual void sceneLoaded() {}
};

}  // namespace hunt
