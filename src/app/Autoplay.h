#pragma once
#include <cstdint>
#include <map>

#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

class Engine;
class GameObject;
class InputSystem;

// The built-in player (--autoplay). It looks at the scene the way a player looks at the screen
// and answers only through the named controls a person uses, written into the input the next
// frame reads: "Mouse X"/"Mouse Y" to turn toward the nearest stag in clear sight (else the
// nearest; leading a moving one),
// "Vertical"/"Horizontal" to close in and to step round what blocks the shot, "Fire3" to raise
// the scope, "Fire1" held while the view's centre lies on the stag's body.
class Autoplay : public EngineSystem {
public:
    Autoplay(Engine& engine, InputSystem& input);

    // Phase 1, after the input system's swap: decides this frame and writes the next frame's controls.
    void input() override;
    void sceneLoaded() override;

private:
    struct Aim {
        float yawError = 0;    // degrees, positive: turn right
        float pitchError = 0;  // degrees, positive: look up
        float distance = 0;    // units to the aim point
        bool clear = false;    // nothing but the stag lies on the line of fire
    };
    Aim aimAt(GameObject& player, GameObject& camera, GameObject& stag);
    void idle();

    Engine& engine_;
    InputSystem& input_;
    bool zoomed_ = false;       // what the bot's own scope presses add up to since the scene loaded
    int pressCooldown_ = 0;     // frames before the scope may be pressed again
    bool pressing_ = false;     // "Fire3" is down in the frame being prepared
    std::map<uint64_t, vec3> lastSeen_;  // each stag's position in the previous frame, by object id
    int blockedFrames_ = 0;     // frames the line of fire has been blocked in a row
    int sideStep_ = 1;          // which way to step round an obstacle
};

}  // namespace hunt
