#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hunt {

namespace {

float gainOf(const AudioSource& s) { return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f); }

}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::string soundDir) : engine_(engine), soundDir_(std::move(soundDir)) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (none in a normal shutdown: the scene goes first) forget their voices.
    for (AudioSource* s : sources_) s->voice_ = 0;
}

AudioSystem* AudioSystem::of(Engine& engine) { return engine.system<AudioSystem>(); }

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

AudioBackend& AudioSystem::backend() {
    if (backend_) return *backend_;
    if (!engine_.config().headless) {
        std::string reason;
        backend_ = MixerAudioBackend::open(reason);
        if (!backend_) Log::write("audio: no sound device (" + reason + "); the game plays silently");
    }
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    return *backend_;
}

std::string AudioSystem::pathOf(const std::string& clip) const {
    return soundDir_.empty() ? clip : soundDir_ + "/" + clip;
}

void AudioSystem::add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::remove(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::start(AudioSource& source) {
    stop(source);
    if (source.clip.empty()) return;
    source.sentGain_ = gainOf(source);
    source.voice_ = backend().play({pathOf(source.clip), source.sentGain_, source.loop});
}

void AudioSystem::stop(AudioSource& source) {
    if (source.voice_ != 0) backend().stop(source.voice_);
    source.voice_ = 0;
}

bool AudioSystem::playing(const AudioSource& source) const {
    return source.voice_ != 0 && backend_ && backend_->playing(source.voice_);
}

void AudioSystem::engineStep(float) {
    AudioBackend& b = backend();
    b.advance(engine_.clock().unscaledDeltaTime);
    // By index: a play reports an event, and nothing a sink does may invalidate the walk.
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource& s = *sources_[i];
        const bool on = s.isActiveAndEnabled();
        if (on && !s.wasOn_ && s.playOnAwake) s.play();
        if (!on && s.wasOn_) stop(s);
        s.wasOn_ = on;
        if (s.voice_ == 0) continue;
        if (!b.playing(s.voice_)) {
            s.voice_ = 0;
            continue;
        }
        const float gain = gainOf(s);
        if (gain != s.sentGain_) {
            b.setGain(s.voice_, gain);
            s.sentGain_ = gain;
        }
    }
}

}  // namespace hunt
