/*
 * Checks how script text, one JSON object per line, becomes a list of ScriptLine records, and how
 * Script::load reads such text from disk. Problems are not thrown but collected as strings in a
 * vector the caller passes, while the good lines are kept. The fixture registers a small probe
 * type first, because "call" lines are checked against the type registry during parsing. Most
 * tests judge lines one at a time; the finger tests judge the script as a whole, since a down,
 * move or lift is valid only in relation to the ones before it. The file tests create real
 * folders, pipes and large files in a temporary directory.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace hunt {
namespace {

// A component with two handlers, registered under a name no game class uses.
class ScriptProbe : public Behaviour {
public:
    // The handlers are empty because parsing only looks up their names; nothing here runs them.
    void ping() {}
    void pong() {}
    static void reflect(Reflect<ScriptProbe>& r) { r.handler("Ping", &ScriptProbe::ping).handler("Pong", &ScriptProbe::pong); }
};

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { TypeRegistry::instance().add<ScriptProbe>("ScriptProbe"); }
    // Returns the script even when errors were added, so a test can check both what was refused
    // and what was kept.
    Script parse(const std::string& text, std::vector<std::string>& errors) {
        return Script::parse(text, TypeRegistry::instance(), errors);
    }
};

TEST_F(ScriptTest, EveryKindOfLineIsRead) {
    // The eleven lines give nine records: the empty line and the one with only spaces are skipped,
    // and the carriage return after the "hold" line must not disturb parsing.
    const std::string text =
        "{\"at\":1,\"call\":\"ScriptProbe.Ping\"}\n"
        "{\"at\":1.5,\"call\":\"ScriptProbe.Pong\",\"object\":\"Panel\"}\n"
        "\n"
        "{\"at\":2,\"press\":\"Fire3\"}\n"
        "   \n"
        "{\"at\":2.25,\"hold\":\"Fire1\",\"for\":1.5}\r\n"
        "{\"at\":3,\"axis\":\"Horizontal\",\"value\":-0.5,\"for\":2}\n"
        "{\"at\":4,\"key\":\"Escape\",\"for\":0.1}\n"
        "{\"at\":4,\"key\":\"W\"}\n"
        "{\"at\":5,\"tap\":[640,400.5]}\n"
        "{\"at\":0,\"dump\":true}\n";
    std::vector<std::string> errors;
    const Script s = parse(text, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const auto& l = s.lines();
    // An assertion, because the checks below index up to l[8].
    ASSERT_EQ(l.size(), 9u);

    EXPECT_EQ(l[0].kind, ScriptLine::Kind::Call);
    // The "call" text is split at the dot into a component type and a handler name.
    EXPECT_EQ(l[0].type, "ScriptProbe");
    EXPECT_EQ(l[0].handler, "Ping");
    // An empty object name means the line named none, which leaves the choice of component to the
    // player.
    EXPECT_EQ(l[0].object, "");
    EXPECT_EQ(l[0].line, 1);
    EXPECT_EQ(l[1].object, "Panel");
    EXPECT_EQ(l[1].at, 1.5);

    EXPECT_EQ(l[2].kind, ScriptLine::Kind::Press);
    EXPECT_EQ(l[2].name, "Fire3");
    EXPECT_EQ(l[2].line, 4);  // blank lines still count

    EXPECT_EQ(l[3].kind, ScriptLine::Kind::Hold);
    EXPECT_EQ(l[3].duration, 1.5);
    EXPECT_EQ(l[3].line, 6);

    EXPECT_EQ(l[4].kind, ScriptLine::Kind::Axis);
    EXPECT_EQ(l[4].name, "Horizontal");
    EXPECT_FLOAT_EQ(l[4].value, -0.5f);
    EXPECT_EQ(l[4].duration, 2);

    EXPECT_EQ(l[5].kind, ScriptLine::Kind::Key);
    EXPECT_EQ(l[5].duration, 0.1);
    EXPECT_EQ(l[6].duration, 0);  // one frame

    EXPECT_EQ(l[7].kind, ScriptLine::Kind::Tap);
    EXPECT_EQ(l[7].point, vec2(640, 400.5f));

    // The dump has the earliest time but stays last: records keep the file's order and are not
    // sorted by "at".
    EXPECT_EQ(l[8].kind, ScriptLine::Kind::Dump);
    EXPECT_EQ(l[8].at, 0);
}

TEST_F(ScriptTest, AMouseLineCarriesRelativeMotionInPixels) {
    std::vector<std::string> errors;
    // Unlike "at", the motion may be negative. It is kept in the same point field that a tap uses
    // for its position.
    const Script s = parse("{\"at\":1,\"mouse\":[300,-12.5]}\n", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(s.lines().size(), 1u);
    EXPECT_EQ(s.lines()[0].kind, ScriptLine::Kind::Mouse);
    EXPECT_EQ(s.lines()[0].point, vec2(300, -12.5f));
}

struct BadLine {
    std::string json;
    const char* mentions;  // a word the message must contain
};

TEST_F(ScriptTest, EachBadLineIsReportedWithItsLineNumber) {
    // The rows go from broken JSON, through missing or surplus actions and fields, to names and
    // limits. Whether "for" is allowed depends on the action: "press" refuses it, "hold" demands
    // one above zero, "key" may omit it. Button names are case-sensitive, so "jump" fails where
    // "Jump" is known. The number 1e400 is valid JSON but too large for a double, whose limit is
    // about 1.8e308. The last rows pass each size limit: 100 brackets against 64, 5000 letters
    // against 4096, and 70000 trailing spaces, which count towards the 65536 bytes of a line.
    const std::vector<BadLine> cases = {
        {"{\"at\":1,\"press\":\"Fire1\"", "JSON"},
        {"not json", "JSON"},
        {"[1,2]", "object"},
        {"{\"at\":1}", "no action"},
        {"{\"at\":1,\"jump\":\"Fire1\"}", "unknown action \"jump\""},
        {"{\"at\":1,\"press\":\"Fire1\",\"hold\":\"Fire2\",\"for\":1}", "one action"},
        {"{\"press\":\"Fire1\"}", "\"at\""},
        {"{\"at\":\"1\",\"press\":\"Fire1\"}", "\"at\""},
        {"{\"at\":-1,\"press\":\"Fire1\"}", "\"at\""},
        {"{\"at\":1,\"press\":3}", "\"press\""},
        {"{\"at\":1,\"press\":\"\"}", "\"press\""},
        {"{\"at\":1,\"press\":\"Fire1\",\"for\":1}", "\"for\""},
        {"{\"at\":1,\"hold\":\"Fire1\"}", "\"for\""},
        {"{\"at\":1,\"hold\":\"Fire1\",\"for\":0}", "\"for\""},
        {"{\"at\":1,\"hold\":\"Fire1\",\"for\":\"long\"}", "\"for\""},
        {"{\"at\":1,\"axis\":\"Horizontal\",\"for\":1}", "\"value\""},
        {"{\"at\":1,\"axis\":\"Horizontal\",\"value\":2,\"for\":1}", "\"value\""},
        {"{\"at\":1,\"axis\":\"Horizontal\",\"value\":0.5}", "\"for\""},
        {"{\"at\":1,\"key\":\"Escape\",\"for\":-2}", "\"for\""},
        {"{\"at\":1,\"key\":true}", "\"key\""},
        {"{\"at\":1,\"tap\":[640]}", "\"tap\""},
        {"{\"at\":1,\"remove\":\"\"}", "\"remove\""},
        {"{\"at\":1,\"remove\":\"Enemy\",\"tag\":\"yes\"}", "\"tag\""},
        {"{\"at\":1,\"remove\":\"Stag\",\"for\":2}", "unknown field \"for\""},
        {"{\"at\":1,\"tap\":[\"x\",4]}", "\"tap\""},
        {"{\"at\":1,\"tap\":\"640,400\"}", "\"tap\""},
        {"{\"at\":1,\"dump\":false}", "\"dump\""},
        {"{\"at\":1,\"dump\":1}", "\"dump\""},
        {"{\"at\":1,\"call\":\"ScriptProbe\"}", "Type.Handler"},
        {"{\"at\":1,\"call\":\"ScriptProbe.\"}", "Type.Handler"},
        {"{\"at\":1,\"call\":42}", "\"call\""},
        {"{\"at\":1,\"call\":\"NoSuchType.Ping\"}", "unknown component type \"NoSuchType\""},
        {"{\"at\":1,\"call\":\"ScriptProbe.Pang\"}", "no handler \"Pang\""},
        {"{\"at\":1,\"call\":\"ScriptProbe.Ping\",\"object\":7}", "\"object\""},
        {"{\"at\":1,\"press\":\"Fire1\",\"object\":\"Panel\"}", "unknown field \"object\""},
        {"{\"at\":1,\"press\":\"Fire1\",\"value\":1}", "unknown field \"value\""},
        {"{\"at\":1,\"down\":[640]}", "\"down\""},
        {"{\"at\":1,\"down\":[1,2],\"finger\":10}", "\"finger\""},
        {"{\"at\":1,\"down\":[1,2],\"finger\":-1}", "\"finger\""},
        {"{\"at\":1,\"down\":[1,2],\"finger\":1.5}", "\"finger\""},
        {"{\"at\":1,\"down\":[1,2],\"for\":1}", "unknown field \"for\""},
        {"{\"at\":1,\"move\":true}", "\"move\""},
        {"{\"at\":1,\"up\":[1,2]}", "\"up\""},
        {"{\"at\":1,\"tap\":[1,2],\"finger\":1}", "unknown field \"finger\""},
        {"{\"at\":1,\"mouse\":300}", "\"mouse\""},
        {"{\"at\":1,\"mouse\":[300]}", "\"mouse\""},
        {"{\"at\":1,\"mouse\":[300,\"up\"]}", "\"mouse\""},
        {"{\"at\":1,\"mouse\":[300,0],\"for\":1}", "unknown field \"for\""},
        {"{\"at\":1,\"gyro\":[0,0.5],\"for\":1}", "\"gyro\" must be [x, y, z]"},
        {"{\"at\":1,\"gyro\":[0,0.5,\"x\"],\"for\":1}", "\"gyro\""},
        {"{\"at\":1,\"gyro\":[0,0.5,0]}", "missing \"for\""},
        // Names the game's input does not know, and input past the limits.
        {"{\"at\":1,\"press\":\"Fire2\"}", "unknown button \"Fire2\" (known: Fire1, Fire3, Jump)"},
        {"{\"at\":1,\"hold\":\"jump\",\"for\":1}", "unknown button \"jump\""},
        {"{\"at\":1,\"key\":\"Esc\"}", "unknown key \"Esc\""},
        {"{\"at\":1,\"axis\":\"Mouse Z\",\"value\":1,\"for\":1}", "unknown axis \"Mouse Z\""},
        {"{\"at\":1e400,\"press\":\"Fire1\"}", "\"1e400\" is out of range"},
        {"{\"at\":1,\"tap\":[1e400,0]}", "out of range"},
        {"{\"at\":1,\"press\":" + std::string(100, '[') + std::string(100, ']') + "}", "nested more than 64 deep"},
        {"{\"at\":1,\"press\":\"" + std::string(5000, 'F') + "\"}", "a string longer than 4096 bytes"},
        {"{\"at\":1,\"press\":\"Fire1\"}" + std::string(70000, ' '), "longer than 65536 bytes"},
    };
    for (const BadLine& c : cases) {
        // The bad line is the third, after a good line and a blank one.
        const std::string text = "{\"at\":0,\"press\":\"Fire1\"}\n\n" + c.json + "\n{\"at\":9,\"dump\":true}\n";
        // Emptied for each row, so the count below shows that one bad line gives exactly one
        // message.
        std::vector<std::string> errors;
        const Script s = parse(text, errors);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        // rfind with position 0 can match only at the start, which makes this a prefix test. The
        // number 3 also shows that the blank second line is counted.
        EXPECT_EQ(errors[0].rfind("line 3: ", 0), 0u) << c.json << " -> " << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << c.json << " -> " << errors[0];
        // The two kept lines are the press before the bad line and the dump after it, so parsing
        // goes on past an error.
        EXPECT_EQ(s.lines().size(), 2u) << "the good lines are kept: " << c.json;
        // The rows with 5000 letters and 70000 spaces would break this bound if the message
        // repeated their text.
        EXPECT_LT(errors[0].size(), 400u) << "a message quotes the line whole: " << errors[0].substr(0, 300);
    }
}

TEST_F(ScriptTest, FingerLinesReadTheirPointAndFinger) {
    std::vector<std::string> errors;
    // Finger numbers run from 0 to 9: this script uses both ends, and the bad-line table refuses
    // -1 and 10.
    const Script s = parse("{\"at\":1,\"down\":[100,600.5]}\n"
                           "{\"at\":1,\"down\":[900,400],\"finger\":9}\n"
                           "{\"at\":1.5,\"move\":[120,580],\"finger\":0}\n"
                           "{\"at\":2,\"up\":true,\"finger\":9}\n",
                           errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const auto& l = s.lines();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].kind, ScriptLine::Kind::Down);
    EXPECT_EQ(l[0].point, vec2(100, 600.5f));
    EXPECT_EQ(l[0].finger, 0) << "finger 0 when none is named";
    EXPECT_EQ(l[1].finger, 9);
    EXPECT_EQ(l[2].kind, ScriptLine::Kind::Move);
    EXPECT_EQ(l[2].point, vec2(120, 580));
    // A lift carries only its finger; the position is whatever the finger had last.
    EXPECT_EQ(l[3].kind, ScriptLine::Kind::Up);
    EXPECT_EQ(l[3].finger, 9);
}

// Taken in the order they apply (by time), each finger goes down before it moves or lifts, and
// lifts before it goes down again; a finger may stay down when the script ends.
TEST_F(ScriptTest, AFingerOutOfStepIsReportedAtItsLine) {
    struct Case {
        std::string text;
        std::vector<std::string> errors;  // each message's start
    };
    // The first row is written lift, down, move but is valid, because by time it reads down at 1,
    // move at 1.5, lift at 2. The second ends with two fingers down, and the third reuses a finger
    // after its lift. In the sixth, the message also points back to the line that put the finger
    // down. In the last row both lines after the lift are reported, so one error does not hide the
    // next.
    const Case cases[] = {
        {"{\"at\":2,\"up\":true}\n{\"at\":1,\"down\":[1,2]}\n{\"at\":1.5,\"move\":[3,4]}\n", {}},
        {"{\"at\":1,\"down\":[1,2],\"finger\":1}\n{\"at\":1,\"down\":[5,6],\"finger\":2}\n", {}},
        {"{\"at\":1,\"down\":[1,2]}\n{\"at\":2,\"up\":true}\n{\"at\":3,\"down\":[1,2]}\n", {}},
        {"{\"at\":1,\"move\":[1,2]}\n", {"line 1: finger 0 is not down"}},
        {"{\"at\":1,\"down\":[1,2],\"finger\":3}\n{\"at\":2,\"up\":true}\n", {"line 2: finger 0 is not down"}},
        {"{\"at\":1,\"down\":[1,2]}\n{\"at\":2,\"down\":[3,4]}\n", {"line 2: finger 0 is already down (line 1"}},
        {"{\"at\":1,\"down\":[1,2]}\n{\"at\":2,\"up\":true}\n{\"at\":3,\"up\":true}\n{\"at\":4,\"move\":[1,1]}\n",
         {"line 3: finger 0 is not down", "line 4: finger 0 is not down"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        parse(c.text, errors);
        // The sizes must agree before the loop below, which indexes both lists together.
        ASSERT_EQ(errors.size(), c.errors.size()) << c.text << (errors.empty() ? "" : errors.front());
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << c.text << " -> " << errors[i];
    }
}

TEST_F(ScriptTest, EveryBadLineOfAFileIsReported) {
    std::vector<std::string> errors;
    parse("{\"at\":1,\"call\":\"Nope.X\"}\n{\"at\":1,\"press\":\"Fire1\"}\n{\"at\":1,\"tap\":[]}\n", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("line 1: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("line 3: ", 0), 0u) << errors[1];
}

TEST_F(ScriptTest, HandlerErrorListsTheHandlersTheTypeHas) {
    std::vector<std::string> errors;
    parse("{\"at\":1,\"call\":\"ScriptProbe.Pang\"}", errors);
    ASSERT_EQ(errors.size(), 1u);
    // The message lists the registered handlers, so someone who mistypes a name can see the valid
    // ones.
    EXPECT_NE(errors[0].find("Ping, Pong"), std::string::npos) << errors[0];
}

// --script on a folder once ran as an empty script, and on an endless file read until memory ran out.
TEST_F(ScriptTest, OnlyARegularFileOfBoundedSizeIsRead) {
    // A fixed folder name is used, so anything left by an interrupted run is removed before the
    // folder is built again.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "hunt-script-files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Creates the empty file that resize_file needs; the unnamed stream closes it at the end of
    // the statement.
    std::ofstream(dir / "big.jsonl") << "";
    // One byte over the limit makes this the smallest file that must be refused.
    std::filesystem::resize_file(dir / "big.jsonl", Script::kMaxFileBytes + 1);  // sparse: costs no disk
    // Each refusal has its own wording, so a row also shows that the file was refused for the
    // right reason. /dev/zero is a device that supplies bytes without end, so its type has to stop
    // the load, not its size.
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {(dir / "folder").string(), "is a folder, not a file"},
        {(dir / "fifo").string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {(dir / "big.jsonl").string(), "is larger than 16777216 bytes"},
        {(dir / "missing.jsonl").string(), "does not exist"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const Script s = Script::load(c.path, TypeRegistry::instance(), errors);
        // A failed load gives an empty script together with one error, so the caller has to look
        // at the errors to tell it from a script with no lines.
        EXPECT_TRUE(s.empty()) << c.path;
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << c.path << " -> " << errors[0];
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptTest, AnUnreadableFileIsOneError) {
    std::vector<std::string> errors;
    // Here the parent folder is missing too, not just the file.
    const Script s = Script::load("/nonexistent/dir/script.jsonl", TypeRegistry::instance(), errors);
    EXPECT_TRUE(s.empty());
    ASSERT_EQ(errors.size(), 1u);
    // Only the general part of the message is checked; the exact reason is left to the test above.
    EXPECT_NE(errors[0].find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace hunt
