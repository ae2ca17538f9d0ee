/*
 * Compares the rifle's Zooming with the last value seen and plays one sound per change.
 */
#include "player/ScopeSound.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShot.h"
#include "player/GunBehaviour.h"

namespace hunt {

void ScopeSound::reflect(Reflect<ScopeSound>& r) {
    r.field("onSound", &ScopeSound::onSound).field("offSound", &ScopeSound::offSound).field("volume", &ScopeSound::volume);
}

void ScopeSound::start() {
    gun_ = gameObject()->getComponent<GunBehaviour>();
    // Taking the current state first keeps a rifle that begins zoomed from clicking.
    if (const GunBehaviour* g = gun_.get()) wasZooming_ = g->Zooming;
}

void ScopeSound::lateUpdate() {
    const GunBehaviour* g = gun_.get();
    if (!g || g->Zooming == wasZooming_) return;
    // Stored before the clip is chosen, so true below means the scope has just gone up.
    wasZooming_ = g->Zooming;
    AudioSystem::playEffect(*gameObject(), {.clip = wasZooming_ ? onSound : offSound, .volume = volume});
}

}  // namespace hunt
