/*
 * Counts down a random gap, then plays a stag call at a randomly picked member of the herd. start
 * seeds the private random source and draws the first gap; update draws each later one and
 * publishes the call through calls and lastCall, which CallIndicator watches.
 */
#include "hunt/HerdCall.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShot.h"

namespace hunt {

void HerdCall::reflect(Reflect<HerdCall>& r) {
    r.field("tag", &HerdCall::tag)
        .field("clip", &HerdCall::clip)
        .field("minGap", &HerdCall::minGap)
        .field("maxGap", &HerdCall::maxGap)
        .field("volume", &HerdCall::volume)
        .field("minDistance", &HerdCall::minDistance)
        .field("maxDistance", &HerdCall::maxDistance)
        .field("seed", &HerdCall::seed)
        .field("wait", &HerdCall::wait)
        .field("calls", &HerdCall::calls)
        .field("lastCall", &HerdCall::lastCall);
}

// With the default gaps a draw of 0.5 gives 9 + 13 * 0.5 = 15.5 s.
float HerdCall::nextGap() { return minGap + (maxGap - minGap) * random_.value01(); }

void HerdCall::start() {
    random_.reseed(static_cast<uint64_t>(seed));
    wait = nextGap();
}

void HerdCall::update() {
    wait -= Time::deltaTime();
    if (wait > 0) return;
    // Drawn before the herd is looked up, so with no stags left the search by tag runs once per
    // gap, not every frame.
    wait = nextGap();
    const std::vector<GameObject*> herd = GameObject::findGameObjectsWithTag(tag);
    if (herd.empty()) return;
    const GameObject* caller = herd[static_cast<size_t>(random_.rangeInt(0, static_cast<int>(herd.size())))];
    ++calls;
    lastCall = caller->transform().position();
    AudioSystem::playEffect(*gameObject(), {.clip = clip,
                                            .volume = volume,
                                            .spatial = true,
                                            .position = caller->transform().position() + vec3(0, 1.6f, 0),
                                            .minDistance = minDistance,
                                            .maxDistance = maxDistance});
}

}  // namespace hunt
