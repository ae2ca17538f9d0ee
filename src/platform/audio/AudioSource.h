#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace hunt {

template <class T>
class Reflect;

// A sound on an object. play() reports an "audio" event {object, action: "play"} and starts the
// clip through the AudioSystem's backend, but only while the source is enabled and its object is
// active in the hierarchy; otherwise it does nothing at all (no event, no log: switching sources off
// is how sound is turned off).
//
// A muted source plays like any other (it is reported and isPlaying is true) at zero gain: muting
// is the mixer's business, not the game's. A source with no clip is reported but sounds nothing.
// Switching the source off (disabled, or its object inactive) stops it; with playOnAwake it plays
// again in the first engine step after it is back on.
class AudioSource : public Behaviour {
public:
    static void reflect(Reflect<AudioSource>& r);

    std::string clip;          // a file under content/sounds/ ("shot.wav"); may be empty
    bool mute = false;         // plays at zero gain
    bool loop = false;         // repeats until stopped
    bool playOnAwake = false;  // plays in the first engine step after the source is on
    float volume = 1;          // 0 to 1 (values outside are clamped when played)
    // `enabled` (Behaviour's) is reflected too; a disabled source neither plays nor sounds.

    // Reports and starts the clip from its beginning (again, if it was playing).
    void play();
    // Stops the clip; nothing is reported.
    void stop();
    // Whether the clip is still sounding (a muted one counts; one with no clip never does).
    bool isPlaying() const;

    void awake() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    uint32_t voice_ = 0;    // the backend's voice, 0 when none
    float sentGain_ = 0;    // the gain the backend was last given
    bool wasOn_ = false;    // enabled and active at the last engine step
};

}  // namespace hunt
