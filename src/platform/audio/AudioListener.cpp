/*
 * Enters a listener in the engine's AudioSystem when it wakes and takes it out when it is
 * destroyed, because the system holds a raw pointer; without an AudioSystem both do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hunt {

void AudioListener::reflect(Reflect<AudioListener>& r) {
    r.field("enabled", static_cast<bool AudioListener::*>(&AudioListener::enabled));
}

void AudioListener::awake() {
    if (AudioSystem* s = AudioSystem::of(gameObject()->scene().engine())) s->addListener(this);
}

void AudioListener::onDestroy() {
    if (AudioSystem* s = AudioSystem::of(gameObject()->scene().engine())) s->removeListener(this);
}

}  // namespace hunt
