#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimPart.h"
#include "platform/anim/ProceduralClip.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// An animation player: holds named clips, plays one and cross-fades between them. The
// AnimationSystem advances every player on an active object once a frame (engine-step phase).
//
// Clips pose the model's parts (see ProceduralClip and AnimPart): the parts are looked up by
// name among the object's descendants at awake (nearest first), and every step each part a
// playing clip moves is set to its rest pose (its local pose at awake) moved by the weighted sum
// of the clips' poses; a part no clip moves is put back at rest once and then left alone.
// A part that is missing is skipped; one that is removed is looked up again once. The model root
// turns about the body's centre as it was at awake (its own origin when there is no body), and
// the clips scale to the body's height above this object's origin then.
//
// A cross-fade over T seconds moves every clip's weight in a straight line from what it is now
// to its target (1 for the new clip, 0 for the others), all arriving at T. A clip keeps its time
// while it still has weight and starts again from 0 when it fades in from nothing.
class Animation : public Component {
public:
    static void reflect(Reflect<Animation>& r);

    std::vector<std::string> clips;  // names of the clips this player holds ("idle1", "walk", "run", "death"…)

    // Starts blending from the current clip to `name` over `seconds` (game time; 0 or less switches at
    // once). Asking for the clip already playing or fading in changes nothing; a name not in `clips`
    // changes nothing and is logged once per player.
    void crossFade(const std::string& name, float seconds);
    // Switches to `name` at once (a cross-fade of 0 s).
    void play(const std::string& name) { crossFade(name, 0); }

    // The clip playing or fading in ("" when none).
    const std::string& clip() const { return clip_; }
    // Whether the clip is the current one or still fading out.
    bool isPlaying(std::string_view name) const;
    // The clip's blend weight, 0 to 1 (0 when it is not playing).
    float weight(std::string_view name) const;
    // Seconds of game time since the current clip started (0 when none).
    float clipTime() const;
    // The length of the current (or last) cross-fade, seconds.
    float fadeTime() const { return fadeTime_; }
    // The part object found for a conventional name, or null.
    GameObject* part(AnimPart p) const { return parts_[static_cast<size_t>(p)].object.get(); }

    // Advances the clips and the fade by dt seconds of game time and poses the parts.
    void step(float dt);

    void awake() override;
    void onDestroy() override;

private:
    struct Layer {
        std::string name;
        ProceduralClip::Kind kind = ProceduralClip::Kind::None;
        float time = 0;         // seconds since the clip started
        float weight = 0;       // 0 to 1
        float startWeight = 0;  // its weight when the current fade began
        bool target = false;    // the clip being faded in (named clip_)
    };
    struct PartSlot {
        ObjectRef object;
        bool wanted = false;  // was found once: look it up again if it goes
        bool posed = false;   // moved from rest by the last step
        vec3 restPosition = vec3(0);
        quat restRotation = quat(1, 0, 0, 0);
    };

    bool holds(std::string_view name) const;
    Layer* layer(std::string_view name);
    const Layer* layer(std::string_view name) const;
    void logUnknown(const std::string& name);
    void blend(float progress);
    void findPart(size_t index);
    // The rig facts and the model's pivot, from the body's rest place.
    void measure();
    void pose();

    std::string clip_;       // reflected as "clip": content may set the first one
    float fadeTime_ = 0;     // reflected as "fadeTime"
    float fadeElapsed_ = 0;  // seconds into the current fade
    std::vector<Layer> layers_;  // the target clip (named clip_) and those still fading out
    std::array<PartSlot, kAnimPartCount> parts_;
    ProceduralClip::Rig rig_;
    vec3 modelPivot_ = vec3(0);  // the body's centre in the model root's frame
    std::vector<std::string> loggedUnknown_;
};

}  // namespace hunt
