/*
 * Runs a TraceWriter as a sink on an Engine and reads its output back, one JSON object per line.
 * The fixture registers a probe component, installs two scenes built in code and attaches the
 * writer. Tests then set the writer's clock by hand, cause events or ask for a state line, and
 * check text(). A line carries the time and frame of the latest setClock, so the clock has to be
 * set before the event it should stamp. The file test builds its own engine, scenes and writer for
 * each run and compares the files byte for byte.
 */
#include "app/TraceWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestScenes.h"

namespace hunt {
namespace {

using nlohmann::json;

// One value for the whole test program, not one per probe, so a test that changes it has to put 4
// back.
int32_t g_traceStatic = 4;

// A component with fields of several kinds and one static field, as a game class would declare them.
class TraceProbe : public Behaviour {
public:
    int32_t count = 3;
    float speed = 1.5f;
    // The inner quotes check that strings inside components are escaped as well as log text.
    std::string label = "stag \"one\"";
    bool armed = true;
    ObjectRef target;
    // The names given here become the JSON keys the state test looks up. The static is expected
    // under the state's "statics", not inside a component.
    static void reflect(Reflect<TraceProbe>& r) {
        r.field("count", &TraceProbe::count)
            .field("speed", &TraceProbe::speed)
            .field("label", &TraceProbe::label)
            .field("armed", &TraceProbe::armed)
            .field("target", &TraceProbe::target)
            .staticField("TraceProbeStatic", &g_traceStatic);
    }
};

// Each line is parsed alone and json::parse throws on bad input, so a blank line or an object
// broken over two lines fails the test.
std::vector<json> lines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// The keys of one line in the order written.
std::vector<std::string> keysOf(const std::string& line) {
    std::vector<std::string> keys;
    // A parsed json object keeps its keys sorted, which loses the written order, so the keys are
    // caught while the parser meets them. Depth 1 takes the keys of the outer object only, and
    // returning true keeps each value.
    json::parser_callback_t cb = [&](int depth, json::parse_event_t event, json& parsed) {
        if (depth == 1 && event == json::parse_event_t::key) keys.push_back(parsed.get<std::string>());
        return true;
    };
    [[maybe_unused]] const json parsed = json::parse(line, cb);
    return keys;
}

class TraceWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::instance().add<TraceProbe>("TraceProbe");
        scenes.add(0, "Startup", [](Engine& e) { e.scene().create("Boot"); });
        scenes.add(1, "Menu", [](Engine& e) {
            GameObject* root = e.scene().create("Root");
            root->transform().setLocalPosition(vec3(10, 0, 0));
            root->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
            GameObject* child = e.scene().create("Child", root);
            child->transform().setLocalPosition(vec3(0, 0, 2));
            // Two probes of one type on one object force the state to tell them apart. Only the
            // first gets a target, so the second shows how an empty reference is written.
            auto* p = child->addComponent<TraceProbe>();
            p->target = root;
            child->addComponent<TraceProbe>()->count = 7;
            e.scene().create("Hidden")->setActive(false);
        });
        scenes.install(engine);
        engine.addSink(&trace);
    }
    // The engine was given the address of trace, and trace is destroyed before engine because
    // members go in reverse order. Unhooking it here keeps the engine from holding a pointer to a
    // dead sink.
    void TearDown() override { engine.removeSink(&trace); }

    Engine engine;
    test::TestScenes scenes;
    TraceWriter trace;
};

TEST_F(TraceWriterTest, EventLinesStartWithTimeFrameAndEventThenTheFieldsInOrder) {
    std::string error;
    trace.setClock(0, 0);
    ASSERT_TRUE(engine.loadSceneNow(0, error)) << error;
    trace.setClock(30, 0.5);
    Log::write("hello \"world\"\n");
    // Times are rounded to four decimals: 31 / 60 = 0.51666... comes out as 0.5167 in raw[5].
    trace.setClock(31, 31.0 / 60);
    engine.emit("spawn", {{"template", std::string("BulletHole")}, {"object", std::string("Hole")},
                          {"id", int64_t(12)}, {"pos", vec3(1, 2.5f, -3)}});
    engine.emit("destroy", {{"object", std::string("Hole")}, {"id", int64_t(12)}, {"tag", std::string("Enemy")}});
    engine.emit("prefs", {{"key", std::string("LevelNo")}, {"value", int64_t(9)}});
    engine.emit("prefs", {{"save", true}});
    engine.emit("url", {{"url", std::string("https://example.com/a?b=c")}});
    engine.emit("ad", {{"action", std::string("init")}, {"gameId", std::string("123")}, {"testMode", true}});
    engine.emit("audio", {{"object", std::string("Gun")}, {"action", std::string("play")}});
    // A large time keeps four decimals too: 333333.33333... is written as 333333.3333.
    trace.setClock(100, 1e6 / 3);
    engine.requestQuit();
    trace.setClock(101, 0.00012);  // never written with an exponent
    Log::write("late");

    const std::string& text = trace.text();
    std::istringstream in(text);
    std::vector<std::string> raw;
    for (std::string l; std::getline(in, l);) raw.push_back(l);
    // Scene, log, spawn, destroy, two prefs, url, ad, audio, quit and the late log make 11. The
    // check stops the test here because the indexes below rely on it.
    ASSERT_EQ(raw.size(), 11u) << text;

    EXPECT_EQ(raw[0], R"({"t":0,"frame":0,"event":"scene","index":0,"name":"Startup"})");
    EXPECT_EQ(raw[1], R"({"t":0.5,"frame":30,"event":"log","text":"hello \"world\"\n"})");
    EXPECT_EQ(keysOf(raw[2]), (std::vector<std::string>{"t", "frame", "event", "template", "object", "id", "pos"}));
    EXPECT_EQ(keysOf(raw[3]), (std::vector<std::string>{"t", "frame", "event", "object", "id", "tag"}));
    EXPECT_EQ(raw[5], R"({"t":0.5167,"frame":31,"event":"prefs","save":true})");
    EXPECT_EQ(keysOf(raw[7]), (std::vector<std::string>{"t", "frame", "event", "action", "gameId", "testMode"}));
    EXPECT_EQ(raw[9], R"({"t":333333.3333,"frame":100,"event":"quit"})");
    // 0.00012 rounds to 0.0001 at four decimals, and the text ends without a newline because none
    // was logged: the writer adds nothing to it.
    EXPECT_EQ(raw[10], R"({"t":0.0001,"frame":101,"event":"log","text":"late"})");

    const std::vector<json> j = lines(text);
    // Numbers compare by value here, so 1 and 1.0 would both match; the exact spelling is checked
    // on the raw lines above.
    EXPECT_EQ(j[2]["pos"], json::array({1, 2.5, -3}));
    EXPECT_EQ(j[2]["id"], 12);
    EXPECT_EQ(j[3]["tag"], "Enemy");
    EXPECT_EQ(j[4]["key"], "LevelNo");
    EXPECT_EQ(j[4]["value"], 9);
    EXPECT_EQ(j[6]["url"], "https://example.com/a?b=c");
    EXPECT_EQ(j[7]["testMode"], true);
    EXPECT_EQ(j[8]["action"], "play");
}

TEST_F(TraceWriterTest, StateShowsSceneStaticsPrefsAndEveryObjectInCreationOrder) {
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow(1, error)) << error;
    engine.clock().timeScale = 0.5f;
    g_traceStatic = 11;
    auto prefs = PrefsStore::openInMemory();
    prefs->setString("Gun", "rifle");
    prefs->setInt("LevelNo", 9);
    trace.setClock(5, 5.0 / 60);
    trace.writeState(engine, prefs.get());
    // Restored before the first ASSERT, which could leave the test early and pass 11 on to later
    // tests.
    g_traceStatic = 4;

    const std::vector<json> j = lines(trace.text());
    ASSERT_EQ(j.size(), 2u);  // the scene event, then the state
    const json& s = j[1];
    EXPECT_EQ(s["event"], "state");
    EXPECT_EQ(s["frame"], 5);
    EXPECT_EQ(s["scene"], json({{"index", 1}, {"name", "Menu"}}));
    EXPECT_EQ(s["timeScale"], 0.5);
    EXPECT_EQ(s["statics"]["TraceProbeStatic"], 11);
    EXPECT_EQ(s["prefs"], json({{"Gun", "rifle"}, {"LevelNo", 9}}));

    const json& objects = s["objects"];
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["name"], "Root");
    EXPECT_EQ(objects[1]["name"], "Child");
    EXPECT_EQ(objects[2]["name"], "Hidden");
    EXPECT_EQ(objects[2]["active"], false);
    EXPECT_EQ(objects[0]["active"], true);
    EXPECT_LT(objects[0]["id"].get<int>(), objects[1]["id"].get<int>());

    // World pose: the child sits 2 ahead of a root turned 90 degrees about Y, so at x = 12.
    const json& pos = objects[1]["pos"];
    // The turn goes through float quaternions, so the position is compared with a tolerance
    // instead of exactly.
    EXPECT_NEAR(pos[0].get<double>(), 12, 1e-4);
    EXPECT_NEAR(pos[1].get<double>(), 0, 1e-4);
    EXPECT_NEAR(pos[2].get<double>(), 0, 1e-4);
    // Angles are in degrees and in world space: the child has no turn of its own and shows the 90
    // about Y of its root.
    EXPECT_NEAR(objects[1]["rot"][1].get<double>(), 90, 1e-3);

    const json& comps = objects[1]["components"];
    ASSERT_TRUE(comps.contains("TraceProbe")) << comps.dump();
    EXPECT_EQ(comps["TraceProbe"]["count"], 3);
    EXPECT_EQ(comps["TraceProbe"]["speed"], 1.5);
    EXPECT_EQ(comps["TraceProbe"]["label"], "stag \"one\"");
    EXPECT_EQ(comps["TraceProbe"]["armed"], true);
    // A reference is written as the name of the object it points to, and as null when it points to
    // nothing.
    EXPECT_EQ(comps["TraceProbe"]["target"], "Root");
    // Keys in a JSON object should be unique, so the second component of the same type gets the
    // suffix "#2" while the first keeps the bare name.
    EXPECT_EQ(comps["TraceProbe#2"]["count"], 7);
    EXPECT_EQ(comps["TraceProbe#2"]["target"], nullptr);
}

TEST_F(TraceWriterTest, StateLeavesRemovedObjectsOut) {
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow(1, error)) << error;
    engine.scene().remove(engine.scene().find("Root"));  // and its child with it
    // No frame runs between the removal and this call, so removed objects have to be left out at
    // once, not after a later cleanup.
    trace.writeState(engine, nullptr);
    const json s = lines(trace.text()).back();
    ASSERT_EQ(s["objects"].size(), 1u);
    EXPECT_EQ(s["objects"][0]["name"], "Hidden");
    // Without a prefs store the key is still there, holding an empty object.
    EXPECT_EQ(s["prefs"], json::object());
}

TEST_F(TraceWriterTest, FileGetsEveryLineByTheEndAndTheSameRunGivesTheSameBytes) {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char dir[] = "/tmp/hunt-trace-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Everything is built anew for each run, so ids, clock and scene start from the same point and
    // nothing carries over from the first file to the second.
    auto runInto = [&](const std::string& path) {
        Engine e;
        test::TestScenes s;
        s.add(1, "Menu", [](Engine& en) {
            for (int i = 0; i < 3; ++i) en.scene().create("Obj")->addComponent<TraceProbe>()->speed = 0.1f * i;
        });
        s.install(e);
        TraceWriter t;
        std::string error;
        EXPECT_TRUE(t.open(path, error)) << error;
        e.addSink(&t);
        EXPECT_TRUE(e.loadSceneNow(1, error));
        for (int f = 0; f < 200; ++f) {
            t.setClock(f, f / 60.0);
            e.frame(1.0 / 60);
            Log::write("frame " + std::to_string(f));
        }
        t.writeState(e, nullptr);
        e.removeSink(&t);
        // Lines may still be held in memory until here; the flush has to succeed before the file
        // is read back.
        EXPECT_TRUE(t.flush());
    };
    const std::string a = std::string(dir) + "/a.jsonl", b = std::string(dir) + "/b.jsonl";
    runInto(a);
    runInto(b);
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string ta = read(a), tb = read(b);
    // Counting newlines also proves that the last line is ended, and that the engine's frames
    // logged nothing of their own.
    EXPECT_EQ(std::count(ta.begin(), ta.end(), '\n'), 202);  // scene, 200 logs, state
    EXPECT_EQ(ta, tb);
    std::remove(a.c_str());
    std::remove(b.c_str());
    // rmdir removes only an empty directory, so both files go first.
    rmdir(dir);
}

TEST_F(TraceWriterTest, OpeningAnUncreatableFileFailsWithItsName) {
    TraceWriter t;
    std::string error;
    // The parent directory does not exist, so the file can't be created. The message has to carry
    // the path, since that is what tells a user which file failed.
    EXPECT_FALSE(t.open("/nonexistent/dir/trace.jsonl", error));
    EXPECT_NE(error.find("/nonexistent/dir/trace.jsonl"), std::string::npos) << error;
}

}  // namespace
}  // namespace hunt
