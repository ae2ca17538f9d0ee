#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundFileInfo.h"

namespace hunt {

// Plays nothing but keeps time as a device would, so isPlaying answers the same headless:
// a voice that is not looped lasts as long as its file (read from a WAV header; a file of another
// kind counts as 0 s long and ends at the next advance), a looped one until stopped.
// A file that does not open is logged once and gets voice 0. It remembers what it was asked to play
// (every request, in order) and where each voice is heard from now, for tests to read.
class SilentAudioBackend : public AudioBackend {
public:
    uint32_t play(const SoundRequest& request) override;
    void stop(uint32_t voice) override;
    void setGain(uint32_t voice, float gain) override;
    void setPlace(uint32_t voice, const SoundPlace& place) override;
    bool playing(uint32_t voice) const override;
    void advance(float dt) override;
    const char* name() const override { return "silent"; }

    // Voices still sounding.
    size_t voiceCount() const { return voices_.size(); }
    // Every request made, in order (also those whose file did not open).
    const std::vector<SoundRequest>& requests() const { return requests_; }
    // A sounding voice's request as it stands now (its gain and place after changes); null when ended.
    const SoundRequest* voice(uint32_t voice) const;

private:
    struct Voice {
        uint32_t id;
        double left;  // seconds still to play
        SoundRequest now;
    };
    const SoundFileInfo& info(const std::string& path);
    Voice* find(uint32_t voice);

    std::vector<Voice> voices_;
    std::vector<SoundRequest> requests_;
    std::unordered_map<std::string, SoundFileInfo> files_;  // probed once per path
    uint32_t nextVoice_ = 1;
};

}  // namespace hunt
