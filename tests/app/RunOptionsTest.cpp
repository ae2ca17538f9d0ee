/*
 * Checks how a command line becomes a RunOptions through RunOptions::parse, which takes the
 * argument vector, a target object and an error string, and returns whether it accepted the
 * arguments. Two tables drive most of this: one pairs accepted argument lists with a predicate on
 * the result, the other pairs refused lists with text the error must contain. Further tests pin
 * the defaults, the rule that a refused list leaves the target as it was, the settings path
 * derived from the environment, and the usage text. The path test changes the process environment,
 * so it works through a guard that restores the old values.
 */
#include "app/RunOptions.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

namespace hunt {
namespace {

TEST(RunOptionsTest, DefaultsWithNoArguments) {
    RunOptions o;
    std::string error;
    // A refused parse ends the test here, because the values below would then say nothing about
    // the defaults.
    ASSERT_TRUE(RunOptions::parse(std::vector<std::string>{}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.classic);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 800);
    // These three are optionals, so an option that was not given can be told from one given as
    // zero: "--frames 0" yields a value of 0, not an empty optional.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seconds.has_value());
    // Level 0 lies outside the 1 to 24 that --level accepts, so it cannot be confused with a level
    // chosen on the command line.
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.scene, "");
    // Compared with the function rather than a literal, because the path depends on the
    // environment the test runs in.
    EXPECT_EQ(o.prefs, RunOptions::defaultPrefsPath());
}

struct GoodCase {
    std::vector<std::string> args;
    // A predicate instead of an expected value, since the options differ in type and one row may
    // check several of them at once.
    std::function<bool(const RunOptions&)> holds;
    const char* what;
};

TEST(RunOptionsTest, GoodArgumentsSetTheirOption) {
    // Values are given both as a separate argument and after "=". The numeric rows sit on the
    // edges of what is accepted: levels 1 and 24, and seed 18446744073709551615, which is 2^64 -
    // 1. The value 29.97 is compared exactly, so parsing must give the same double as the literal
    // does.
    const std::vector<GoodCase> cases = {
        {{"--classic"}, [](const RunOptions& o) { return o.classic; }, "classic"},
        {{"--scene", "2"}, [](const RunOptions& o) { return o.scene == "2"; }, "scene index"},
        {{"--scene=GunStore"}, [](const RunOptions& o) { return o.scene == "GunStore"; }, "scene name with ="},
        {{"--level", "1"}, [](const RunOptions& o) { return o.level == 1; }, "lowest level"},
        {{"--level", "24"}, [](const RunOptions& o) { return o.level == 24; }, "highest level"},
        {{"--headless"}, [](const RunOptions& o) { return o.headless; }, "headless"},
        {{"--fps", "30"}, [](const RunOptions& o) { return o.fps == 30; }, "fps"},
        {{"--fps", "29.97"}, [](const RunOptions& o) { return o.fps == 29.97; }, "fractional fps"},
        {{"--seconds", "7"}, [](const RunOptions& o) { return o.seconds == 7.0; }, "seconds"},
        {{"--seconds", "0.5"}, [](const RunOptions& o) { return o.seconds == 0.5; }, "fractional seconds"},
        {{"--frames", "0"}, [](const RunOptions& o) { return o.frames == 0; }, "zero frames"},
        {{"--frames", "1000"}, [](const RunOptions& o) { return o.frames == 1000; }, "frames"},
        {{"--seed", "0"}, [](const RunOptions& o) { return o.seed == 0u; }, "seed 0"},
        {{"--seed", "18446744073709551615"},
         [](const RunOptions& o) { return o.seed == 18446744073709551615ull; }, "largest seed"},
        {{"--script", "a.jsonl"}, [](const RunOptions& o) { return o.script == "a.jsonl"; }, "script"},
        {{"--trace", "-"}, [](const RunOptions& o) { return o.trace == "-"; }, "trace to stdout"},
        {{"--prefs", "/tmp/x.db"}, [](const RunOptions& o) { return o.prefs == "/tmp/x.db"; }, "prefs"},
        {{"--content", "c"}, [](const RunOptions& o) { return o.content == "c"; }, "content"},
        {{"--size", "640x480"}, [](const RunOptions& o) { return o.width == 640 && o.height == 480; }, "size"},
        {{"--autoplay"}, [](const RunOptions& o) { return o.autoplay; }, "autoplay"},
        {{"--screenshot", "s.png"}, [](const RunOptions& o) { return o.screenshot == "s.png"; }, "screenshot"},
        {{"--check-content"}, [](const RunOptions& o) { return o.checkContent; }, "check content"},
        {{"--help"}, [](const RunOptions& o) { return o.help; }, "help"},
        {{"-h"}, [](const RunOptions& o) { return o.help; }, "short help"},
        {{"--frames", "5", "--frames", "9"}, [](const RunOptions& o) { return o.frames == 9; }, "last one wins"},
        {{"--headless", "--seed", "7", "--trace", "t.jsonl", "--level", "9"},
         [](const RunOptions& o) { return o.headless && o.seed == 7u && o.trace == "t.jsonl" && o.level == 9; },
         "several together"},
    };
    for (const GoodCase& c : cases) {
        // Fresh options for each row, so a value left by an earlier row cannot satisfy a later
        // predicate.
        RunOptions o;
        std::string error;
        EXPECT_TRUE(RunOptions::parse(c.args, o, error)) << c.what << ": " << error;
        EXPECT_TRUE(c.holds(o)) << c.what;
    }
}

struct BadCase {
    std::vector<std::string> args;
    const char* named;  // what the message must name
};

TEST(RunOptionsTest, BadArgumentsAreRefusedNamingTheOption) {
    // The numeric rows step just past the limits: levels 0 and 25, and seed 2^64, one more than
    // fits in 64 bits. Text such as "10k" is refused although it starts with a number, and "inf"
    // and "nan" are refused although C number parsing knows them. A flag takes no value, and an
    // empty value counts as missing. In the last row good options come first, and the message must
    // still name --fps.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--bogus=1"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--level"}, "--level"},
        {{"--level", "0"}, "--level"},
        {{"--level", "25"}, "--level"},
        {{"--level", "x"}, "--level"},
        {{"--level", "3.5"}, "--level"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "-5"}, "--fps"},
        {{"--fps", "fast"}, "--fps"},
        {{"--fps", "inf"}, "--fps"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--frames", "10k"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "abc"}, "--seed"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "1280x"}, "--size"},
        {{"--size", "x800"}, "--size"},
        {{"--size", "0x800"}, "--size"},
        {{"--size", "1280x-800"}, "--size"},
        {{"--size", "99999x800"}, "--size"},
        {{"--script"}, "--script"},
        {{"--script="}, "--script"},
        {{"--trace", ""}, "--trace"},
        {{"--prefs="}, "--prefs"},
        {{"--content", ""}, "--content"},
        {{"--scene", ""}, "--scene"},
        {{"--screenshot"}, "--screenshot"},
        {{"--headless=yes"}, "--headless"},
        {{"--headless", "--frames", "10", "--fps", "nope"}, "--fps"},
    };
    for (const BadCase& c : cases) {
        RunOptions o;
        std::string error;
        std::string args;
        // Joined only to label a failure with the arguments that caused it.
        for (const auto& a : c.args) args += a + " ";
        EXPECT_FALSE(RunOptions::parse(c.args, o, error)) << args;
        EXPECT_NE(error.find(c.named), std::string::npos) << args << "-> " << error;
    }
}

TEST(RunOptionsTest, BadArgumentLeavesTheOptionsUntouched) {
    RunOptions o;
    // 12 is neither the default 60 nor the 30 passed below, so the final check tells an untouched
    // value from a reset one and from a half-applied one.
    o.fps = 12;
    std::string error;
    // The valid --fps comes before the bad --level, so a parser that wrote straight into the
    // target would leave 30 behind.
    EXPECT_FALSE(RunOptions::parse(std::vector<std::string>{"--fps", "30", "--level", "99"}, o, error));
    EXPECT_EQ(o.fps, 12);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string before the change,
    // because the pointer from getenv may not survive a later setenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to an empty string; the first must be unset
    // again, not set to "".
    bool had_ = false;
};

TEST(RunOptionsTest, SettingsFileFollowsXdgDataHomeThenHome) {
    {
        // The guards end with their block, so the next block starts from the environment the test
        // was started with.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/me");
        // HOME is set as well, to show that an absolute XDG_DATA_HOME takes precedence over it.
        ScopedEnv home("HOME", "/home/me");
        EXPECT_EQ(RunOptions::defaultPrefsPath(), "/data/me/hunt/settings.db");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/me");
        EXPECT_EQ(RunOptions::defaultPrefsPath(), "/home/me/.local/share/hunt/settings.db");
    }
    {
        // A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        ScopedEnv home("HOME", "/home/me");
        EXPECT_EQ(RunOptions::defaultPrefsPath(), "/home/me/.local/share/hunt/settings.db");
    }
}

TEST(RunOptionsTest, UsageListsEveryOption) {
    const std::string usage = RunOptions::usage();
    // This is a plain substring search over a list kept by hand: a new option is checked here only
    // once its name is added.
    for (const char* name : {"--classic", "--scene", "--level", "--headless", "--fps", "--seconds", "--frames",
                             "--seed", "--script", "--trace", "--prefs", "--content", "--size", "--autoplay",
                             "--screenshot", "--check-content", "--help"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace hunt
