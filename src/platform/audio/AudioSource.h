#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/SoundPlace.h"
#include "platform/core/Behaviour.h"

namespace hunt {

template <class T>
class Reflect;

// A sound on an object. play() reports an "audio" event {object, action: "play", clip, volume, and
// pos when spatial} and starts the clip through the AudioSystem's backend, but only while the
// source is on: enabled, its object active in the hierarchy, and, for an effect, while
// AudioSettings says effects play. Otherwise it does nothing at all (no event, no log: switching
// sources off is how sound is turned off).
//
// A muted source plays like any other (it is reported and isPlaying is true) at zero gain: muting
// is the mixer's business, not the game's. A source with no clip is reported but sounds nothing.
// Switching the source off (disabled, its object inactive, or effects switched off for an effect)
// stops it; with playOnAwake it plays again in the first engine step after it is back on.
//
// A spatial source is heard from its object's place (see AudioListener): from the middle at full
// volume within minDistance, beyond it panned towards its direction and fading linearly to silence
// at maxDistance, followed as it or the listener moves.
class AudioSource : public Behaviour {
public:
    static void reflect(Reflect<AudioSource>& r);

    std::string clip;          // a file under content/sounds/ ("shot.wav"); may be empty
    bool mute = false;         // plays at zero gain
    bool loop = false;         // repeats until stopped
    bool playOnAwake = false;  // plays in the first engine step after the source is on
    float volume = 1;          // 0 to 1 (values outside are clamped when played)
    bool effect = false;       // a sound effect: plays only while AudioSettings says effects are on
    bool spatial = false;      // heard from its object's place, else from the middle
    float minDistance = 1;     // units (spatial): full volume, unpanned, within this
    float maxDistance = 100;   // units (spatial): silent from this on
    // `enabled` (Behaviour's) is reflected too; a disabled source neither plays nor sounds.

    // Reports and starts the clip from its beginning (again, if it was playing).
    void play();
    // Stops the clip; nothing is reported.
    void stop();
    // Whether the clip is still sounding (a muted one counts; one with no clip never does).
    bool isPlaying() const;
    // Whether play() would play now (enabled, active, and for an effect, effects on).
    bool isOn() const;

    void awake() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    uint32_t voice_ = 0;    // the backend's voice, 0 when none
    float sentGain_ = 0;    // the gain the backend was last given
    SoundPlace sentPlace_;  // the place the backend was last given
    bool wasOn_ = false;    // enabled and active at the last engine step
};

}  // namespace hunt
