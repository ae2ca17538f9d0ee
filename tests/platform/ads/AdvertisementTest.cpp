/*
 * Checks when an ad counts as ready, what showing one does and which events the calls leave
 * behind, headless and with a window. Tests call the static Advertisement functions, then look at
 * the state of the AdService in the engine or at the lines AdEvents collected. In the fixture
 * start() must come first, as it builds the engine and the service, and time moves only through
 * run(), in fixed frames. The last test has an engine but no service.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/Advertisement.h"
#include "platform/core/BuildSettings.h"
#include "platform/core/Engine.h"

using namespace hunt;

namespace {

constexpr double kFrame = 1.0 / 60;

// The "ad" events as readable lines ("init 1234567 test", "ready yes", "show") and the log lines.
struct AdEvents : EventSink {
    std::vector<std::string> ads;
    int logs = 0;
    // A missing field or one of the wrong type throws here and fails the test, so further fields
    // are read only for the actions that carry them. An init with gameId 42 and testMode true
    // becomes "init 42 test".
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name == "log") ++logs;
        if (name != "ad") return;
        std::map<std::string, Value> f;
        for (const EventField& e : fields) f[std::string(e.key)] = e.value;
        std::string line = std::get<std::string>(f.at("action"));
        if (line == "init")
            line += " " + std::get<std::string>(f.at("gameId")) + (std::get<bool>(f.at("testMode")) ? " test" : " live");
        if (line == "ready") line += std::get<bool>(f.at("ready")) ? " yes" : " no";
        ads.push_back(line);
    }
};

using Lines = std::vector<std::string>;

struct AdFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    AdEvents events;
    AdService* service = nullptr;

    void start(bool headless) {
        engine = std::make_unique<Engine>(EngineConfig{.headless = headless});
        service = engine->addSystem(std::make_unique<AdService>(*engine));
        engine->addSink(&events);
    }
    // The engine is declared before the sink and so is destroyed after it; unhooking here keeps it
    // from holding a pointer to a dead sink.
    void TearDown() override {
        if (engine) engine->removeSink(&events);
    }
    void run(double seconds) {
        // Rounding keeps the frame count right where the division lands just below a whole number:
        // 0.1 s is 6 frames, 0.5 s is 30.
        for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) engine->frame(kFrame);
    }
};

}  // namespace

TEST_F(AdFixture, HeadlessAnAdIsReadyFromInitAndEveryCallIsReported) {
    start(true);
    run(0.1);
    EXPECT_FALSE(Advertisement::isReady());
    Advertisement::initialize("1234567", true);
    EXPECT_TRUE(Advertisement::isReady());
    Advertisement::show();
    EXPECT_FALSE(service->showing());  // headless the card closes at once
    EXPECT_EQ(service->shownCount(), 1);
    EXPECT_TRUE(Advertisement::isReady());
    // Each isReady call leaves a line of its own, so the three checks above show up here too.
    EXPECT_EQ(events.ads, (Lines{"ready no", "init 1234567 test", "ready yes", "show", "ready yes"}));
    EXPECT_EQ(events.logs, 0);
}

TEST_F(AdFixture, AShowBeforeInitShowsNothingAndSaysSo) {
    start(true);
    Advertisement::show();
    EXPECT_EQ(service->shownCount(), 0);
    EXPECT_EQ(events.ads, (Lines{"show"}));
    EXPECT_EQ(events.logs, 1);
}

TEST_F(AdFixture, WithAWindowAnAdIsReadyASecondAfterInitAndAfterEachCardCloses) {
    start(false);
    run(0.5);
    Advertisement::initialize("1234567", false);
    // After this a full second has passed since the first frame but only half since initialize, so
    // the wait must be counted from initialize.
    run(0.5);
    EXPECT_FALSE(service->ready());
    run(0.5);
    EXPECT_TRUE(service->ready());

    Advertisement::show();
    EXPECT_TRUE(service->showing());
    EXPECT_FALSE(service->ready());
    run(3);  // the card stays up until its close button
    EXPECT_TRUE(service->showing());
    service->close();
    EXPECT_FALSE(service->showing());
    // The wait starts over at the close: 54 frames are too few, and 6 more make the 60.
    run(0.9);
    EXPECT_FALSE(service->ready());
    run(0.1);
    EXPECT_TRUE(service->ready());
    EXPECT_EQ(service->shownCount(), 1);

    // A second initialize takes the new identifier and keeps the ad that is ready.
    Advertisement::initialize("7654321", true);
    EXPECT_TRUE(service->ready());
    EXPECT_EQ(service->gameId(), "7654321");
}

TEST_F(AdFixture, TheRuleCountsRealTimeNotGameTime) {
    start(false);
    run(0.1);
    engine->clock().timeScale = 0;  // the game is paused while its menu offers an ad
    Advertisement::initialize("1234567", false);
    run(0.5);
    EXPECT_FALSE(service->ready());
    run(0.5);
    EXPECT_TRUE(service->ready());
}

TEST_F(AdFixture, InitializeFromSettingsReadsTheBuildSettings) {
    start(true);
    const std::string oldId = BuildSettings::get("adsGameId"), oldTest = BuildSettings::get("adsTestMode");
    BuildSettings::set("adsGameId", "42");
    BuildSettings::set("adsTestMode", "true");
    Advertisement::initializeFromSettings();
    // The settings are static and outlive this test, so the old values go back before anything is
    // checked.
    BuildSettings::set("adsGameId", oldId);
    BuildSettings::set("adsTestMode", oldTest);
    EXPECT_EQ(events.ads, (Lines{"init 42 test"}));
    EXPECT_TRUE(service->testMode());
}

TEST(AdWithoutService, CallsAreReportedAndNothingIsReady) {
    Engine engine;
    AdEvents events;
    engine.addSink(&events);
    Advertisement::initialize("1", false);
    EXPECT_FALSE(Advertisement::isReady());
    Advertisement::show();
    EXPECT_EQ(events.ads, (Lines{"init 1 live", "ready no", "show"}));
    EXPECT_EQ(events.logs, 2);
    // No TearDown does this here, and events goes out of scope before the engine.
    engine.removeSink(&events);
}
