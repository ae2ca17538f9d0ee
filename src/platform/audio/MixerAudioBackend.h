#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace hunt {

// Plays sounds on the default audio device through SDL_mixer, 32 at once. Files are loaded on first
// play and kept; one that does not load is logged once and gets voice 0. When every channel is
// busy a new sound is dropped (voice 0). A placed voice is panned by its angle (Mix_SetPosition);
// its distance is already in its gain.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the device; null, with the reason, when there is none (never an error for the game).
    // The SDL_AUDIODRIVER environment variable picks the driver ("dummy" for tests).
    static std::unique_ptr<MixerAudioBackend> open(std::string& reason);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    uint32_t play(const SoundRequest& request) override;
    void stop(uint32_t voice) override;
    void setGain(uint32_t voice, float gain) override;
    void setPlace(uint32_t voice, const SoundPlace& place) override;
    bool playing(uint32_t voice) const override;
    const char* name() const override { return "SDL_mixer"; }

private:
    MixerAudioBackend();
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(uint32_t voice) const;  // -1 when the voice is no longer on a channel

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file did not load
    std::vector<uint32_t> channelVoice_;                  // the voice last started on each channel
    uint32_t nextVoice_ = 1;
};

}  // namespace hunt
