#include "platform/ads/AdService.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace hunt {

AdService::AdService(Engine& engine) : engine_(engine) {}

AdService* AdService::of(Engine& engine) { return engine.system<AdService>(); }

double AdService::now() const { return engine_.clock().realtime; }

void AdService::initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    if (initialized_) return;
    initialized_ = true;
    readyAt_ = now() + kReadyDelay;
}

bool AdService::ready() const {
    if (!initialized_ || showing_) return false;
    if (engine_.config().headless) return true;
    // A hair of slack: frame times summed in floating point land just short of whole seconds.
    return now() + 1e-6 >= readyAt_;
}

bool AdService::show() {
    if (!ready()) return false;
    ++shown_;
    showing_ = true;
    if (engine_.config().headless) close();
    return true;
}

void AdService::input() {
    if (!showing_) return;
    const InputSystem* in = InputSystem::of(engine_);
    if (!in) return;
    bool released = in->previous().mouseButtons.count(0) && !in->current().mouseButtons.count(0);
    for (const Touch& t : in->current().touches) released = released || t.phase == Touch::Phase::Ended;
    if (released) close();
}

void AdService::close() {
    if (!showing_) return;
    showing_ = false;
    readyAt_ = now() + kReadyDelay;
}

}  // namespace hunt
