/*
 * A stateless front for the ad service: calls find the current engine, emit an "ad" event and pass
 * the request on. With no current engine they return without an event or a log line.
 */
#include "platform/ads/Advertisement.h"

#include "platform/ads/AdService.h"
#include "platform/core/BuildSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hunt {

void Advertisement::initialize(const std::string& gameId, bool testMode) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    e->emit("ad", {{"action", std::string("init")}, {"gameId", gameId}, {"testMode", testMode}});
    if (AdService* s = AdService::of(*e))
        s->initialize(gameId, testMode);
    else
        Log::write("Advertisement: the engine has no ad service; ads are off");
}

void Advertisement::initializeFromSettings() {
    initialize(BuildSettings::get("adsGameId"), BuildSettings::getBool("adsTestMode"));
}

bool Advertisement::isReady() {
    Engine* e = Engine::currentOrNull();
    if (!e) return false;
    const AdService* s = AdService::of(*e);
    // The event carries the same answer the caller gets, with a missing service counted as not
    // ready.
    const bool ready = s && s->ready();
    e->emit("ad", {{"action", std::string("ready")}, {"ready", ready}});
    return ready;
}

void Advertisement::show() {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    // Emitted before the service is asked, so it records the request even when no card comes up.
    e->emit("ad", {{"action", std::string("show")}});
    AdService* s = AdService::of(*e);
    if (!s || !s->show()) Log::write("Advertisement: show asked while no ad is ready");
}

}  // namespace hunt
