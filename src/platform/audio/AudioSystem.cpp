/*
 * Drives one backend from lists of raw pointers to sources and listeners, which must be removed
 * before they die. start works out a source's place and gain, reports the play and stores the
 * voice in the source. engineStep then compares each sounding source with the values last sent and
 * passes on only what changed. One-off sounds go straight to the backend and are not tracked.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OneShot.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hunt {

namespace {

// Muting gives gain 0 and leaves the voice running, so unmuting resumes in the middle of the clip.
float volumeOf(const AudioSource& s) { return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f); }
float gainOf(const AudioSource& s, const SoundPlace& p) { return volumeOf(s) * p.attenuation(); }

}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::string soundDir) : engine_(engine), soundDir_(std::move(soundDir)) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (none in a normal shutdown: the scene goes first) forget their voices.
    for (AudioSource* s : sources_) s->voice_ = 0;
}

AudioSystem* AudioSystem::of(Engine& engine) { return engine.system<AudioSystem>(); }

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

// The second null check covers both a headless engine and a device that failed to open. The silent
// backend is then kept, so the device is tried, and its failure logged, only once.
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

// With the folder "sounds", "shot.wav" becomes "sounds/shot.wav".
std::string AudioSystem::pathOf(const std::string& clip) const {
    return soundDir_.empty() ? clip : soundDir_ + "/" + clip;
}

void AudioSystem::add(AudioSource* source) {
    // A source listed twice would be stepped twice, so a repeated add is ignored.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::remove(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::addListener(AudioListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void AudioSystem::removeListener(AudioListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

AudioListener* AudioSystem::listener() const {
    for (AudioListener* l : listeners_)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

SoundPlace AudioSystem::placeOf(vec3 at, float minDistance, float maxDistance) const {
    // A live listener is read directly, so its current pose counts even between steps. The stored
    // pose is written only by engineStep.
    if (const AudioListener* ears = listener()) {
        const Transform& t = ears->gameObject()->transform();
        return SoundPlace::of(at, t.position(), t.rotation(), minDistance, maxDistance);
    }
    if (!heardBefore_) return {};
    return SoundPlace::of(at, earAt_, earFacing_, minDistance, maxDistance);
}

// Clearing the flag is enough: the stored pose is not read without it, so the next scene cannot
// hear from the old one's position.
void AudioSystem::sceneUnloading() { heardBefore_ = false; }

SoundPlace AudioSystem::placeOf(const AudioSource& source) const {
    if (!source.spatial) return {};
    return placeOf(source.gameObject()->transform().position(), source.minDistance, source.maxDistance);
}

void AudioSystem::report(const std::string& object, const std::string& clip, float gain, const vec3* at) {
    const std::string play = "play";
    // Rounded to three decimals for the event only (0.33333 is reported as 0.333); the backend
    // gets the exact gain.
    const double volume = std::round(gain * 1000.0) / 1000.0;
    if (at)
        engine_.emit("audio", {{"object", object}, {"action", play}, {"clip", clip}, {"volume", volume}, {"pos", *at}});
    else
        engine_.emit("audio", {{"object", object}, {"action", play}, {"clip", clip}, {"volume", volume}});
}

void AudioSystem::start(AudioSource& source) {
    // A source remembers one voice, so starting over a running one would lose the number needed to
    // stop it. This also leaves voice_ at 0 when the clip is empty.
    stop(source);
    // The place comes first because the gain includes its attenuation. Both are stored as what
    // engineStep compares against.
    source.sentPlace_ = placeOf(source);
    source.sentGain_ = gainOf(source, source.sentPlace_);
    const vec3 at = source.gameObject()->transform().position();
    report(source.gameObject()->name(), source.clip, source.sentGain_, source.spatial ? &at : nullptr);
    if (source.clip.empty()) return;
    source.voice_ = backend().play({pathOf(source.clip), source.sentGain_, source.loop, source.sentPlace_});
}

bool AudioSystem::playEffect(GameObject& from, const OneShot& shot) {
    // With effects off or no AudioSystem, nothing is reported. Past those checks the event goes
    // out even if the clip is empty or the backend cannot play it, and the result is then false.
    if (!AudioSettings::effectsOn()) return false;
    AudioSystem* self = of(from.scene().engine());
    if (!self) return false;
    const SoundPlace place = shot.spatial ? self->placeOf(shot.position, shot.minDistance, shot.maxDistance) : SoundPlace{};
    // Fixed for the whole sound, as no later step updates it: volume 0.8 at attenuation 0.5 plays
    // at 0.4 throughout.
    const float gain = std::clamp(shot.volume, 0.0f, 1.0f) * place.attenuation();
    self->report(from.name(), shot.clip, gain, shot.spatial ? &shot.position : nullptr);
    if (shot.clip.empty()) return false;
    // Nobody stops a one-off sound: the backend lets its voice end with the file.
    return self->backend().play({self->pathOf(shot.clip), gain, false, place}) != 0;
}

void AudioSystem::stop(AudioSource& source) {
    // The check also keeps a stop with no voice from creating the backend.
    if (source.voice_ != 0) backend().stop(source.voice_);
    source.voice_ = 0;
}

bool AudioSystem::playing(const AudioSource& source) const {
    // Reads backend_ directly, so that a query never opens a device; with no backend yet, nothing
    // can be playing.
    return source.voice_ != 0 && backend_ && backend_->playing(source.voice_);
}

void AudioSystem::engineStep(float) {
    AudioBackend& b = backend();
    // Time passes before the sources are visited, so a sound that ends in this step is noticed
    // below.
    b.advance(engine_.clock().unscaledDeltaTime);
    const bool effectsOn = AudioSettings::effectsOn();  // asked once a step
    if (const AudioListener* ears = listener()) {
        earAt_ = ears->gameObject()->transform().position();
        earFacing_ = ears->gameObject()->transform().rotation();
        heardBefore_ = true;
    }
    // By index: a play reports an event, and nothing a sink does may invalidate the walk.
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource& s = *sources_[i];
        const bool on = s.isActiveAndEnabled() && (!s.effect || effectsOn);
        // wasOn_ starts false, so a source that is on at its first step counts as just switched
        // on. A source switched off and on again between two steps shows no change here and plays
        // on.
        if (on && !s.wasOn_ && s.playOnAwake) s.play();
        if (!on && s.wasOn_) stop(s);
        s.wasOn_ = on;
        if (s.voice_ == 0) continue;
        // A finished voice is forgotten before the updates below, so no place or gain is sent for
        // it.
        if (!b.playing(s.voice_)) {
            s.voice_ = 0;
            continue;
        }
        const SoundPlace place = placeOf(s);
        if (!(place == s.sentPlace_)) {
            b.setPlace(s.voice_, place);
            s.sentPlace_ = place;
        }
        // Worked out again even if the place is unchanged, since volume or mute may have changed.
        const float gain = gainOf(s, place);
        if (gain != s.sentGain_) {
            b.setGain(s.voice_, gain);
            s.sentGain_ = gain;
        }
    }
}

}  // namespace hunt
