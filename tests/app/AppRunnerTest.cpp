// The runner in this process: how the saved settings, the trace and the frame clock are wired.
#include "app/Runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/HuntProcess.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::HuntProcess;

RunOptions headless(const HuntProcess& p) {
    RunOptions o;
    o.headless = true;
    o.prefs = p.path("settings.db");
    o.trace = p.path("trace.jsonl");
    return o;
}

TEST(AppRunnerTest, SettingsWritesAndSavesReachTheTraceAndTheFile) {
    HuntProcess p;
    {
        Runner runner(headless(p));
        ASSERT_EQ(runner.prepare(), Runner::kExitOk);
        ASSERT_TRUE(runner.step());
        PlayerPrefs::SetInt("Deer", 5);
        PlayerPrefs::SetInt("Deer", 5);  // the same value: no write, no event
        PlayerPrefs::SetString("Gun", "rifle");
        PlayerPrefs::Save();
        ASSERT_TRUE(runner.step());
        EXPECT_EQ(runner.finish(), Runner::kExitOk);
        EXPECT_EQ(PlayerPrefs::bound(), nullptr) << "the store is unbound when the run ends";
    }
    const auto lines = HuntProcess::jsonLines(p.read("trace.jsonl"));
    std::vector<json> prefs;
    for (const json& l : lines)
        if (l["event"] == "prefs") prefs.push_back(l);
    ASSERT_EQ(prefs.size(), 3u) << p.read("trace.jsonl");
    EXPECT_EQ(prefs[0]["key"], "Deer");
    EXPECT_EQ(prefs[0]["value"], 5);
    EXPECT_EQ(prefs[0]["frame"], 0);  // between frames 0 and 1: stamped with the last frame's clock
    EXPECT_EQ(prefs[1]["value"], "rifle");
    EXPECT_EQ(prefs[2]["save"], true);
    EXPECT_EQ(lines.back()["event"], "state");
    EXPECT_EQ(lines.back()["prefs"], json({{"Deer", 5}, {"Gun", "rifle"}}));

    // The file keeps them for the next run.
    auto store = PrefsStore::open(p.path("settings.db"));
    EXPECT_EQ(store->getInt("Deer"), 5);
    EXPECT_EQ(store->getString("Gun"), "rifle");
}

TEST(AppRunnerTest, FrameAndSecondLimitsCountFramesFromZero) {
    struct Case {
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        double fps;
        int64_t expected;
    };
    const Case cases[] = {
        {0, {}, 60, 0},
        {5, {}, 60, 5},
        {{}, 1.0, 60, 60},    // frames 0..59; frame 60 would be at 1.0
        {{}, 0.5, 30, 15},
        {{}, 0.51, 30, 16},   // frame 15 is at 0.5 < 0.51
        {10, 1.0, 60, 10},    // the first limit reached wins
    };
    for (const Case& c : cases) {
        HuntProcess p;
        RunOptions o = headless(p);
        o.trace.clear();
        o.frames = c.frames;
        o.seconds = c.seconds;
        o.fps = c.fps;
        Runner runner(o);
        ASSERT_EQ(runner.prepare(), Runner::kExitOk);
        while (runner.step()) {
        }
        EXPECT_EQ(runner.framesRun(), c.expected) << "fps " << c.fps;
        EXPECT_FALSE(runner.step()) << "a finished run stays finished";
        EXPECT_EQ(runner.finish(), Runner::kExitOk);
    }
}

TEST(AppRunnerTest, HeadlessFramesAdvanceTheClockByExactlyOneOverFpsAtAnyRate) {
    // Frames longer than a window run's stall cap (1/3 s) keep their whole length too: the start-up
    // scene's 6 s wait ends at t = 6, whatever the rate.
    const double rates[] = {50, 2, 0.5};
    for (const double fps : rates) {
        HuntProcess p;
        RunOptions o = headless(p);
        o.fps = fps;
        Runner runner(o);
        ASSERT_EQ(runner.prepare(), Runner::kExitOk);
        const int frames = static_cast<int>(std::ceil(6 * fps)) + 1;  // the last one at t = 6 or just after
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(runner.step());
        // Frame 0 adds no time; each later one adds 1/fps s, of real and of game time alike.
        EXPECT_NEAR(runner.engine().clock().realtime, (frames - 1) / fps, 1e-9) << "fps " << fps;
        EXPECT_NEAR(runner.engine().clock().time, (frames - 1) / fps, 1e-6) << "fps " << fps;
        EXPECT_FLOAT_EQ(runner.engine().clock().unscaledDeltaTime, static_cast<float>(1 / fps)) << "fps " << fps;
        runner.finish();
        const auto scenes = test::eventsOf(HuntProcess::jsonLines(p.read("trace.jsonl")), "scene");
        ASSERT_EQ(scenes.size(), 2u) << "fps " << fps;
        EXPECT_EQ(scenes[1]["name"], "Menu");
        EXPECT_EQ(scenes[1]["t"], 6) << "fps " << fps;
    }
}

}  // namespace
}  // namespace hunt
