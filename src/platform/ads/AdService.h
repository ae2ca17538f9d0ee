#pragma once
#include <string>

#include "platform/core/EngineSystem.h"

namespace hunt {

class Engine;

// The ad service's state: initialised or not, when the next ad is ready, and the house-ad card.
// The game talks to it through Advertisement; the renderer draws the card while showing() and
// a tap anywhere on it calls close(). Its input hook must run after the input system's; its state
// outlives scene loads.
//
// Readiness, by the engine's real (unscaled) clock:
//   before initialize                not ready
//   headless, after initialize       always ready (a show closes at once)
//   with a window                    ready from 1 s after initialize, and again from 1 s after
//                                    the previous card was closed; never while a card shows
class AdService : public EngineSystem {
public:
    static constexpr double kReadyDelay = 1.0;  // seconds of real time before an ad is ready

    explicit AdService(Engine& engine);

    static AdService* of(Engine& engine);

    // Starts the service (again: keeps the first start's timing but takes the new identifier).
    void initialize(const std::string& gameId, bool testMode);
    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    bool ready() const;
    // Shows the card when an ad is ready (headless it closes at once); false when none was ready.
    bool show();
    // Whether the house-ad card is up (never headless).
    bool showing() const { return showing_; }
    // The card's close button: takes the card down and starts the wait for the next ad.
    void close();
    // While the card is up, a tap or click anywhere (released this frame) closes it.
    void input() override;
    // Cards shown since the engine started.
    int shownCount() const { return shown_; }

private:
    double now() const;

    Engine& engine_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    double readyAt_ = 0;  // real seconds
    bool showing_ = false;
    int shown_ = 0;
};

}  // namespace hunt
