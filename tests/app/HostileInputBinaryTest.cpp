// Hostile content and scripts given to the real binary: each is refused with exit 2 and a message
// naming the file and place (the numbers and the nesting once aborted it or overflowed its stack).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using test::HuntProcess;

// One row of the table below. The content edit and the script are independent, and an empty `file`
// or `script` leaves its argument out, so a row names only the input it spoils.
struct HostileRun {
    const char* name;
    // A content copy with one change (file, from, to), or none when file is empty.
    std::string file, from, to;
    // The word FOLDER is a marker, not script text: the run is then given a directory's path
    // instead of script.jsonl.
    std::string script;              // written to script.jsonl and passed with --script, when not empty
    bool check;                      // --check-content, else a headless run of a few frames
    std::vector<std::string> named;  // the message names all of these
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in HostileRun's namespace;
// without it a failing row is printed as raw bytes.
void PrintTo(const HostileRun& c, std::ostream* os) { *os << c.name; }

// Builds n objects, each the only child of the one before, around a leaf: n = 2 gives three nested
// objects. The trailing comma lets the text go right after `"objects": [`, ahead of the entries
// already there.
std::string deepChildren(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "Leaf"})";
    for (int i = 0; i < n; ++i) s += "]}";
    return s + ", ";
}

struct HostileBinary : ::testing::TestWithParam<HostileRun> {};

TEST_P(HostileBinary, ExitsTwoNamingTheFileAndPlace) {
    const HostileRun& c = GetParam();
    HuntProcess p;
    std::vector<std::string> args = {c.check ? "--check-content" : "--headless"};
    // The settings path lies in the scratch folder so that the last check can tell whether the run
    // created it.
    if (!c.check) args.insert(args.end(), {"--frames", "3", "--prefs", p.path("prefs.db")});
    if (!c.file.empty()) {
        const std::string copy = p.contentCopyWith(c.file, c.from, c.to);
        // An edit that matched nothing returns an empty path; stopping here keeps the row from
        // running without its broken content.
        ASSERT_FALSE(copy.empty()) << c.file << " no longer holds " << c.from;
        args.insert(args.end(), {"--content", copy});
    }
    if (!c.script.empty()) {
        p.write("script.jsonl", c.script);
        args.insert(args.end(), {"--script", c.script == "FOLDER" ? p.path("content") : p.path("script.jsonl")});
        // The directory has to exist before the run starts. Its name is also the one
        // contentCopyWith clears and fills, so a FOLDER row can't have a content edit too.
        if (c.script == "FOLDER") std::filesystem::create_directories(p.path("content"));
    }
    const auto r = p.run(args);
    // A process ended by a signal reports -1, so an abort or a stack overflow fails here as well.
    EXPECT_EQ(r.status, 2) << r.err.substr(0, 2000);
    for (const std::string& n : c.named) EXPECT_NE(r.err.find(n), std::string::npos) << n << " in:\n" << r.err.substr(0, 2000);
    EXPECT_FALSE(p.exists("prefs.db")) << "a refused run made the settings file";
}

INSTANTIATE_TEST_SUITE_P(
    App, HostileBinary,
    ::testing::Values(
        HostileRun{"NumberBeyondADoubleChecked", "scenes/startup.json", "\"objects\": [", "\"objects\": [{\"name\": \"X\", \"position\": [1e400, 0, 0]}, ",
                   "", true, {"scenes/startup.json: line 2, column", "\"1e400\" is out of range"}},
        HostileRun{"NumberBeyondADoubleRun", "scenes/startup.json", "\"objects\": [", "\"objects\": [{\"name\": \"X\", \"scale\": [1, 1, -1e999]}, ",
                   "", false, {"scenes/startup.json: line 2, column", "out of range"}},
        HostileRun{"Children20000Deep", "scenes/startup.json", "\"objects\": [", "\"objects\": [" + deepChildren(20000), "", true,
                   {"scenes/startup.json: line 2, column", "nested more than 64 deep"}},
        HostileRun{"TextureOutsideTheContent", "scenes/hunt.json", "\"textures/stick.png\"", "\"../../../../../../etc/hostname\"", "",
                   true, {"scenes/hunt.json: /objects/", "/texture: field \"texture\" of \"TouchStick\"", "leaves the content folder"}},
        HostileRun{"TextureThatIsNotAPicture", "textures/stick.png", "PNG", "JPG", "", true,
                   {"scenes/hunt.json: /objects/", "picture \"textures/stick.png\" does not load"}},
        HostileRun{"HeightmapMissing", "scenes/hunt.json", "\"terrain/jungle.png\"", "\"terrain/gone.png\"", "", true,
                   {"/heightmap: field \"heightmap\" of \"Terrain\"", "picture \"terrain/gone.png\" does not exist"}},
        HostileRun{"SoundThatIsNotAWav", "sounds/hit.wav", "RIFF", "RIFX", "", true,
                   {"/hitSounds/0: field \"hitSounds\"", "sound \"sounds/hit.wav\" does not load: not a RIFF WAVE file"}},
        HostileRun{"ScriptThatIsAFolder", "", "", "", "FOLDER", false, {"is a folder, not a file"}},
        HostileRun{"ScriptWithAnUnknownKey", "", "", "", "{\"at\":0,\"key\":\"Escape\"}\n{\"at\":1,\"key\":\"Esc\"}\n", false,
                   {"line 2: unknown key \"Esc\""}},
        HostileRun{"ScriptWithANumberBeyondADouble", "", "", "", "{\"at\":1e400,\"press\":\"Fire1\"}\n", false,
                   {"line 1: the number \"1e400\" is out of range"}}),
    [](const ::testing::TestParamInfo<HostileRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hunt
