/*
 * Hands a source's play, stop and state queries to the engine's AudioSystem, which starts its
 * voice and updates it each step. The source joins that system in awake and leaves it in
 * onDestroy. Without an AudioSystem, play still emits its event, stop does nothing and isPlaying
 * is false.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hunt {

namespace {

// Null for a component without an object as well as for an engine without audio, so callers need
// one check.
AudioSystem* systemOf(const Component& c) {
    GameObject* o = c.gameObject();
    return o ? AudioSystem::of(o->scene().engine()) : nullptr;
}

}  // namespace

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip).names(FieldFile::Sound)
        .field("mute", &AudioSource::mute)
        .field("enabled", static_cast<bool AudioSource::*>(&AudioSource::enabled))
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("effect", &AudioSource::effect)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance);
}

void AudioSource::awake() {
    if (AudioSystem* s = systemOf(*this)) s->add(this);
}

void AudioSource::onDestroy() {
    if (AudioSystem* s = systemOf(*this)) {
        // Removal alone would leave the voice sounding, a looped one without end.
        s->stop(*this);
        s->remove(this);
    }
}

bool AudioSource::isOn() const { return isActiveAndEnabled() && (!effect || AudioSettings::effectsOn()); }

void AudioSource::play() {
    if (!isOn()) return;
    if (AudioSystem* s = systemOf(*this)) {
        s->start(*this);
        return;
    }
    GameObject* o = gameObject();  // no audio here: still reported
    // Carries no volume or pos, unlike the events AudioSystem reports.
    o->scene().engine().emit("audio", {{"object", o->name()}, {"action", std::string("play")}, {"clip", clip}});
}

void AudioSource::stop() {
    if (AudioSystem* s = systemOf(*this)) s->stop(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = systemOf(*this);
    return s && s->playing(*this);
}

}  // namespace hunt
