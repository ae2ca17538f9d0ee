#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace hunt {

class AudioListener;
class AudioSource;
class Engine;
class GameObject;
struct OneShot;

// Plays AudioSources and one-off sounds through one backend. In its engine step it lets the
// backend's time pass (real time: sounds are not slowed by the time scale), plays the playOnAwake
// sources that came on since the last step, stops those that went off, and passes volume, mute
// and, for spatial sources, place changes on (see AudioListener).
//
// Each play is reported as an "audio" event: object, action "play", clip, volume (the gain the
// backend was asked for, mute and distance included) and, for a placed sound, pos (world).
// Its place among the systems does not matter to others; add it before the first scene loads
// (sources join when they wake).
//
// The backend is chosen at first use (unless one was set): headless always the silent one; with a
// window the device (MixerAudioBackend), or the silent one with one log line when no device opens.
class AudioSystem : public EngineSystem {
public:
    // soundDir: the folder clips are named in (the content folder's sounds/); "" names files as given.
    AudioSystem(Engine& engine, std::string soundDir);
    ~AudioSystem() override;

    static AudioSystem* of(Engine& engine);

    // Replaces the backend (a device mixer, or a recording one in tests); stops nothing.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();
    // The file a clip name stands for.
    std::string pathOf(const std::string& clip) const;

    void add(AudioSource* source);
    void remove(AudioSource* source);
    void addListener(AudioListener* listener);
    void removeListener(AudioListener* listener);
    // The listener that hears: the first that is enabled and active; null when none is.
    AudioListener* listener() const;
    // Where a sound at a world point is heard from: by the listener, or while none is on (its object
    // deactivated, say by a pause) by where the last one was in this scene; unplaced before any.
    SoundPlace placeOf(vec3 at, float minDistance, float maxDistance) const;

    // Plays a sound effect once on behalf of an object (reported under its name), unless
    // AudioSettings says effects are off or the engine has no AudioSystem; whether it was played.
    static bool playEffect(GameObject& from, const OneShot& shot);

    // Starts or stops a source's voice (AudioSource::play and stop come here).
    void start(AudioSource& source);
    void stop(AudioSource& source);
    bool playing(const AudioSource& source) const;

    void engineStep(float dt) override;
    void sceneUnloading() override;

private:
    Engine& engine_;
    std::string soundDir_;
    std::unique_ptr<AudioBackend> backend_;
    void report(const std::string& object, const std::string& clip, float gain, const vec3* at);
    SoundPlace placeOf(const AudioSource& source) const;

    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    bool heardBefore_ = false;  // a listener has been on in this scene: its last pose below
    vec3 earAt_ = vec3(0);
    quat earFacing_ = quat(1, 0, 0, 0);
};

}  // namespace hunt
