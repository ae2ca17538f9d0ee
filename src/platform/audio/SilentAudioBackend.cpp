/*
 * Keeps a list of sounding voices and a clock in place of a device. play() looks the file up
 * through info() and adds a voice with its remaining seconds; advance() takes time off the voices
 * and drops those that have run out. The other calls search the list by id, so an id that has
 * ended or was stopped matches nothing and changes nothing.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hunt {

const SoundFileInfo& SilentAudioBackend::info(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    // The result is stored even when the file does not open, which is what keeps the log to one
    // line for a path.
    const SoundFileInfo& probed = files_.emplace(path, SoundFileInfo::probe(path)).first->second;
    if (!probed.opens) Log::write("audio: cannot open sound file '" + path + "'");
    return probed;
}

uint32_t SilentAudioBackend::play(const SoundRequest& request) {
    requests_.push_back(request);
    const SoundFileInfo& file = info(request.path);
    if (!file.opens) return 0;
    const uint32_t id = nextVoice_++;
    voices_.push_back({id, file.knownLength ? file.seconds : 0.0, request});
    return id;
}

// The pointer leads into voices_, so use it before play(), stop() or advance() changes the vector.
SilentAudioBackend::Voice* SilentAudioBackend::find(uint32_t voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const SoundRequest* SilentAudioBackend::voice(uint32_t voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v.now;
    return nullptr;
}

void SilentAudioBackend::setGain(uint32_t voice, float gain) {
    if (Voice* v = find(voice)) v->now.gain = gain;
}

void SilentAudioBackend::setPlace(uint32_t voice, const SoundPlace& place) {
    if (Voice* v = find(voice)) v->now.place = place;
}

void SilentAudioBackend::stop(uint32_t voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

bool SilentAudioBackend::playing(uint32_t voice) const {
    return voice != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::advance(float dt) {
    for (Voice& v : voices_)
        if (!v.now.loop) v.left -= dt;
    // With dt 0.5 a voice of 1.2 s has 0.7 s left, then 0.2 s, and goes in the third call.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.now.loop && v.left <= 0; }),
                  voices_.end());
}

}  // namespace hunt
