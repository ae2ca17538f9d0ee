#pragma once
#include <string>

#include <set>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputGate.h"

namespace hunt {

class Engine;

// The ad service's state: initialised or not, when the next ad is ready, and the house-ad card.
// The game talks to it through Advertisement; the renderer draws the card while showing(). Its
// state outlives scene loads.
//
// Readiness, by the engine's real (unscaled) clock:
//   before initialize                not ready
//   headless, after initialize       always ready (a show closes at once)
//   with a window                    ready from 1 s after initialize, and again from 1 s after
//                                    the previous card was closed; never while a card shows
//
// The card owns the devices while it is up. As the engine's input system's gate it takes out of
// every frame's input each key, mouse button and touch held while the card shows, and keeps it out
// until it is let go, so nothing under the card sees it go down or come up (even once the card is
// gone), and the mouse does not look around. A key, mouse button or touch that went down on the card
// closes it as it comes up; one already held when the card came up is only held back.
class AdService : public EngineSystem, public InputGate {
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
    // Becomes the input system's gate if it was not one yet (the input system added after this).
    void input() override;
    // The gate: holds back what the card owns and closes the card on a release (see above).
    void filter(InputState& frame) override;
    // Cards shown since the engine started.
    int shownCount() const { return shown_; }

private:
    // The keys, mouse buttons and touch ids of one kind of hold.
    struct Held {
        std::set<std::string, std::less<>> keys;
        std::set<int> buttons;
        std::set<int> touches;
    };
    double now() const;
    void gate();

    Engine& engine_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    double readyAt_ = 0;  // real seconds
    bool showing_ = false;
    int shown_ = 0;
    bool gated_ = false;
    Held before_;    // what the devices held last frame
    Held withheld_;  // held while the card showed and not let go since
    Held onCard_;    // went down while the card showed: their release closes it
};

}  // namespace hunt
