#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hunt {

namespace {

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
        .field("volume", &AudioSource::volume);
}

void AudioSource::awake() {
    if (AudioSystem* s = systemOf(*this)) s->add(this);
}

void AudioSource::onDestroy() {
    if (AudioSystem* s = systemOf(*this)) {
        s->stop(*this);
        s->remove(this);
    }
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    GameObject* o = gameObject();
    o->scene().engine().emit("audio", {{"object", o->name()}, {"action", std::string("play")}});
    if (AudioSystem* s = systemOf(*this)) s->start(*this);
}

void AudioSource::stop() {
    if (AudioSystem* s = systemOf(*this)) s->stop(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = systemOf(*this);
    return s && s->playing(*this);
}

}  // namespace hunt
