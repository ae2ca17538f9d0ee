// The `hunt` executable as testers use it: exit statuses, messages, and what a refused run leaves on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using test::HuntProcess;

// A script that walks from the start-up screen into a hunt through the menu, with every kind of line:
// Play at [490, 260, 300, 80], then Jungle level 1 at [250, 190, 150, 56] of the level selection.
const char* const kWalkScript =
    "{\"at\":6.1,\"tap\":[640,300]}\n"
    "{\"at\":6.2,\"tap\":[325,218]}\n"
    "{\"at\":6.3,\"press\":\"Fire1\"}\n"
    "{\"at\":6.4,\"hold\":\"Fire3\",\"for\":0.5}\n"
    "{\"at\":6.5,\"axis\":\"Horizontal\",\"value\":0.5,\"for\":1}\n"
    "{\"at\":7,\"key\":\"Escape\"}\n"
    "{\"at\":7.5,\"dump\":true}\n"
    "{\"at\":8,\"call\":\"GameMaster.DLevel3\"}\n";

TEST(AppBinaryTest, SameSeedScriptAndContentGiveTheSameTraceBytes) {
    HuntProcess p;
    p.write("walk.jsonl", kWalkScript);
    std::vector<std::string> traces;
    for (const char* name : {"a", "b"}) {
        const std::string prefs = p.path(std::string(name) + ".db");
        std::filesystem::remove(prefs);
        const auto r = p.run({"--headless", "--seed", "42", "--seconds", "10", "--script", p.path("walk.jsonl"),
                              "--prefs", prefs, "--trace", p.path(std::string(name) + ".jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        traces.push_back(p.read(std::string(name) + ".jsonl"));
    }
    // Long enough to have gone through three scenes, with the dump and the final state.
    const auto lines = HuntProcess::jsonLines(traces[0]);
    int states = 0, scenes = 0;
    for (const auto& l : lines) {
        states += l["event"] == "state";
        scenes += l["event"] == "scene";
    }
    EXPECT_EQ(states, 2);
    EXPECT_EQ(scenes, 3);
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(AppBinaryTest, TraceToStandardOutputEndsWithTheFinalState) {
    HuntProcess p;
    const auto r = p.run({"--headless", "--frames", "3", "--prefs", p.path("s.db"), "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["event"], "scene");
    EXPECT_EQ(lines[1]["event"], "state");
    EXPECT_EQ(lines[1]["frame"], 2);  // the last frame run
}

struct RefusedRun {
    std::vector<std::string> args;  // besides --prefs and the script file
    std::string script;             // written to script.jsonl when not empty
    int status;
    const char* named;              // the message must name this
};

TEST(AppBinaryTest, BadInputExitsTwoNamingItAndLeavesTheSettingsFileAbsent) {
    const std::vector<RefusedRun> cases = {
        {{"--headless", "--fram", "5"}, "", 2, "--fram"},
        {{"--headless", "--level", "25"}, "", 2, "--level"},
        {{"--headless", "--fps", "0"}, "", 2, "--fps"},
        {{"--headless", "--size", "big"}, "", 2, "--size"},
        {{"--headless", "--scene", "Nowhere"}, "", 2, "Nowhere"},
        {{"--headless", "--scene", "99"}, "", 2, "99"},
        {{"--headless", "--content", "/nonexistent/content"}, "", 2, "/nonexistent/content"},
        {{"--headless", "--script", "SCRIPT"}, "{\"at\":0,\"press\":\"Fire1\"}\n{\"at\":1,\"jump\":true}\n", 2, "line 2"},
        {{"--headless", "--script", "SCRIPT"}, "{\"at\":0,\"call\":\"GameMaster.NoSuchHandler\"}\n", 2, "line 1"},
        {{"--headless", "--script", "SCRIPT"}, "\n\n{\"at\":0,\"call\":\"NoSuchType.X\"}\n", 2, "line 3"},
        {{"--headless", "--script", "SCRIPT"}, "{\"at\":0,\"dump\":true\n", 2, "line 1"},
        {{"--headless", "--trace", "/nonexistent/dir/t.jsonl"}, "", 1, "/nonexistent/dir/t.jsonl"},
    };
    for (const RefusedRun& c : cases) {
        HuntProcess p;
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(a == "SCRIPT" ? p.path("script.jsonl") : a);
        if (!c.script.empty()) p.write("script.jsonl", c.script);
        args.insert(args.end(), {"--frames", "2", "--prefs", p.path("prefs/settings.db")});
        const auto r = p.run(args);
        EXPECT_EQ(r.status, c.status) << c.named << ": " << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.named << ": " << r.err;
        EXPECT_FALSE(p.exists("prefs")) << c.named << ": the settings folder was made";
    }
}

// A window run with no display says how to run anyway and exits 1, having written nothing; the
// off-screen driver named on purpose still draws.
TEST(AppBinaryTest, AWindowRunWithoutADisplayExitsOneSayingHowToRunAnyway) {
    const std::optional<std::string> unset;
    // No sound device is asked for, so only the video side speaks.
    const HuntProcess::EnvChanges noDisplay = {{"DISPLAY", unset}, {"WAYLAND_DISPLAY", unset}, {"SDL_VIDEODRIVER", unset},
                                               {"XDG_RUNTIME_DIR", unset}, {"SDL_AUDIODRIVER", "dummy"}};
    struct Case {
        const char* what;
        HuntProcess::EnvChanges env;
        int status;
        const char* err;  // all of standard error
    };
    HuntProcess::EnvChanges deadDisplay = noDisplay, offscreen = noDisplay;
    deadDisplay["DISPLAY"] = ":4099";  // no X server there
    offscreen["SDL_VIDEODRIVER"] = "offscreen";
    const Case cases[] = {
        {"no display at all", noDisplay, 1, "hunt: no display: use --headless, or set DISPLAY\n"},
        {"a display that does not answer", deadDisplay, 1, "hunt: no display: use --headless, or set DISPLAY\n"},
        {"off screen on purpose", offscreen, 0, ""},
    };
    for (const Case& c : cases) {
        HuntProcess p;
        const auto r = p.run({"--frames", "2", "--prefs", p.path("prefs/settings.db"), "--trace", p.path("trace.jsonl")}, c.env);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(p.exists("prefs"), c.status == 0) << c.what;
        EXPECT_EQ(p.exists("trace.jsonl"), c.status == 0) << c.what;
    }
}

// Without a sound device a window run says so in one line of its own and plays on silently; the
// sound libraries' own complaints stay off the terminal. (With a device it says nothing.)
TEST(AppBinaryTest, NoSoundDeviceIsOneLineOfTheGamesOwn) {
    HuntProcess p;
    const auto r = p.run({"--frames", "2", "--prefs", p.path("s.db")},
                         {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, ::testing::AnyOf(::testing::IsEmpty(),
                                        ::testing::MatchesRegex("audio: no sound device \\([^\n]*\\); the game plays silently\n")));
}

TEST(AppBinaryTest, SettingsGoToTheXdgDataFolderByDefault) {
    HuntProcess p;  // runs with XDG_DATA_HOME set to <scratch>/data
    const auto r = p.run({"--headless", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(p.exists("data/hunt/settings.db"));
}

TEST(AppBinaryTest, HelpListsTheOptionsAndExitsZero) {
    HuntProcess p;
    const auto r = p.run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--check-content"), std::string::npos) << r.out;
}

TEST(AppBinaryTest, CheckContentPassesOnTheShippedContent) {
    HuntProcess p;
    const auto r = p.run({"--check-content"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("content OK"), std::string::npos) << r.out;
}

TEST(AppBinaryTest, CheckContentFailsOnABrokenCopyNamingFileAndPath) {
    HuntProcess p;
    const std::filesystem::path copy = p.path("content");
    std::filesystem::copy(HUNT_SOURCE_CONTENT, copy, std::filesystem::copy_options::recursive);
    // The start-up screen's loading panel names a component type that does not exist.
    const std::string startup = (copy / "scenes/startup.json").string();
    std::string text = HuntProcess::readFile(startup);
    const std::string from = "\"type\": \"Loading\"";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the start-up scene changed; pick another field to break";
    text.replace(at, from.size(), "\"type\": \"Loadin\"");
    std::ofstream(startup, std::ios::binary) << text;

    const auto r = p.run({"--check-content", "--content", copy.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("scenes/startup.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("/objects/1/components/1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Loadin"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("content OK"), std::string::npos);

    // A run on the broken copy stops before it touches the saved settings.
    const auto run = p.run({"--headless", "--frames", "1", "--content", copy.string(), "--prefs", p.path("s.db")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("scenes/startup.json"), std::string::npos) << run.err;
    EXPECT_FALSE(p.exists("s.db"));
}

TEST(AppBinaryTest, CheckContentAndARunAgreeOnASceneListWithNoScenes) {
    for (const std::string list : {"scenes.json", "classic/scenes.json"}) {
        SCOPED_TRACE(list);
        HuntProcess p;
        const std::filesystem::path copy = p.path("content");
        std::filesystem::copy(HUNT_SOURCE_CONTENT, copy, std::filesystem::copy_options::recursive);
        std::ofstream((copy / list).string(), std::ios::binary) << R"({"scenes": []})";
        const auto check = p.run({"--check-content", "--content", copy.string()});
        EXPECT_EQ(check.status, 2);
        EXPECT_NE(check.err.find(list + ": /scenes: the scene list has no scenes"), std::string::npos) << check.err;
        std::vector<std::string> run = {"--headless", "--frames", "1", "--content", copy.string(), "--prefs", p.path("s.db")};
        if (list != "scenes.json") run.push_back("--classic");
        const auto played = p.run(run);
        EXPECT_EQ(played.status, 2);
        EXPECT_NE(played.err.find("the scene list has no scenes"), std::string::npos) << played.err;
    }
}

TEST(AppBinaryTest, AutoplayOutsideAHuntRunsQuietly) {
    HuntProcess p;
    const auto r = p.run({"--headless", "--autoplay", "--frames", "2", "--prefs", p.path("s.db")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("--autoplay"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hunt
