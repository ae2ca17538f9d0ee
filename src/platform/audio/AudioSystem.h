#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace hunt {

class AudioSource;
class Engine;

// Plays AudioSources through one backend. In its engine step it lets the backend's time pass
// (real time: sounds are not slowed by the time scale), plays the playOnAwake sources that came
// on since the last step, stops those that went off, and passes volume and mute changes on.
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

    // Starts or stops a source's voice (AudioSource::play and stop come here).
    void start(AudioSource& source);
    void stop(AudioSource& source);
    bool playing(const AudioSource& source) const;

    void engineStep(float dt) override;

private:
    Engine& engine_;
    std::string soundDir_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
};

}  // namespace hunt
