#include "platform/ads/AdService.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace hunt {

AdService::AdService(Engine& engine) : engine_(engine) { gate(); }

// Both live in one engine and neither is called while the engine takes its systems down, so the
// gate is never removed.
void AdService::gate() {
    if (gated_) return;
    if (InputSystem* in = InputSystem::of(engine_)) {
        in->addGate(this);
        gated_ = true;
    }
}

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

void AdService::input() { gate(); }

void AdService::filter(InputState& frame) {
    Held now;
    now.keys.insert(frame.keys.begin(), frame.keys.end());
    now.buttons = frame.mouseButtons;
    std::set<int> lifted;  // touches that end in this frame
    for (const Touch& t : frame.touches) (t.phase == Touch::Phase::Ended ? lifted : now.touches).insert(t.id);

    bool closing = false;
    if (showing_) {
        auto own = [](const auto& held, const auto& before, auto& withheld, auto& onCard) {
            for (const auto& x : held) {
                withheld.insert(x);
                if (!before.count(x)) onCard.insert(x);
            }
        };
        own(now.keys, before_.keys, withheld_.keys, onCard_.keys);
        own(now.buttons, before_.buttons, withheld_.buttons, onCard_.buttons);
        own(now.touches, before_.touches, withheld_.touches, onCard_.touches);
        // A touch that came down and up between two frames was all on the card.
        for (int id : lifted) {
            if (!before_.touches.count(id)) onCard_.touches.insert(id);
            withheld_.touches.insert(id);
        }
        auto letGo = [](const auto& onCard, const auto& held) {
            for (const auto& x : onCard)
                if (!held.count(x)) return true;
            return false;
        };
        closing = letGo(onCard_.keys, now.keys) || letGo(onCard_.buttons, now.buttons) || letGo(onCard_.touches, now.touches);
        frame.mouseDelta = vec2(0);
    }

    // Hold back what the card owns, this frame's releases included, then forget what was let go.
    std::erase_if(frame.keys, [&](const std::string& k) { return withheld_.keys.count(k) > 0; });
    std::erase_if(frame.mouseButtons, [&](int b) { return withheld_.buttons.count(b) > 0; });
    std::erase_if(frame.touches, [&](const Touch& t) { return withheld_.touches.count(t.id) > 0; });
    auto keepHeld = [](auto& set, const auto& held) { std::erase_if(set, [&](const auto& x) { return !held.count(x); }); };
    keepHeld(withheld_.keys, now.keys);
    keepHeld(withheld_.buttons, now.buttons);
    keepHeld(withheld_.touches, now.touches);
    before_ = std::move(now);
    if (closing) close();
}

void AdService::close() {
    if (!showing_) return;
    showing_ = false;
    onCard_ = Held{};  // what is still held stays held back until it is let go
    readyAt_ = now() + kReadyDelay;
}

}  // namespace hunt
