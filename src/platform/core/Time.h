#pragma once
#include <cstdint>

namespace hunt {

// The clock of the running engine. Game time is scaled; a frame's time is capped at
// EngineConfig::maxFrameTime (1/3 s, unless the engine was made without a cap, as headless runs are).
class Time {
public:
    static float deltaTime();         // seconds of game time since the last frame (0.02 inside fixed steps)
    static float unscaledDeltaTime();  // seconds of real time since the last frame
    static double time();             // seconds of game time since the engine started
    static double realtime();         // seconds of real time since the engine started
    static float timeScale();         // 1 = normal, 0 = frozen; survives scene loads
    static void setTimeScale(float scale);
    // No game time passes: the time scale is 0 now, or was when this frame began (a component
    // that sets it back to 1 during the frame does not make this frame's time run).
    static bool stopped();
    static float fixedDeltaTime();    // 0.02 s
    static int64_t frameCount();      // frames completed before this one
};

}  // namespace hunt
