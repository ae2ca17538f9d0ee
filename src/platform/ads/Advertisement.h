#pragma once
#include <string>

namespace hunt {

// The game's view of the ad service (the running engine's AdService). Every call is reported as an
// "ad" event: {action: "init", gameId, testMode}, {action: "ready", ready}, {action: "show"}.
// With no AdService in the engine, the calls are still reported, isReady answers false and a show
// is logged as not ready.
class Advertisement {
public:
    // Starts the service with the game's identifier on the ad network; testMode shows test ads only.
    static void initialize(const std::string& gameId, bool testMode);
    // initialize with the build settings "adsGameId" and "adsTestMode".
    static void initializeFromSettings();
    // Whether an ad can be shown now (see AdService for the rule).
    static bool isReady();
    // Shows the house-ad card when an ad is ready; otherwise only logs that none was.
    static void show();
};

}  // namespace hunt
