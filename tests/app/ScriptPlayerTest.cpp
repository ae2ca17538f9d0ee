/*
 * Runs scripts through a ScriptPlayer inside a real Engine and checks, frame by frame, what they
 * do to the input, to component handlers and to the count of dumps. play() parses the script text
 * and hands a player to the engine, so it must come before the first frame(). Each frame() lets
 * the player apply what is due at that time and then runs one engine frame, after which a test
 * reads the InputSystem. Handler calls collect in a global list and "log" events in a sink, which
 * show the effects that input state cannot.
 */
#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace hunt {
namespace {

// Global because the probes are created by the scene and have no link to the fixture. SetUp
// empties it, so calls from one test do not show up in the next.
std::vector<std::string> g_calls;

// Records which object's handler ran.
class PlayerProbe : public Behaviour {
public:
    void ping() { g_calls.push_back("Ping@" + gameObject()->name()); }
    void pong() { g_calls.push_back("Pong@" + gameObject()->name()); }
    // Scripts find the handlers by these strings, so "PlayerProbe.Ping" depends on the text "Ping"
    // and not on the C++ method name.
    static void reflect(Reflect<PlayerProbe>& r) { r.handler("Ping", &PlayerProbe::ping).handler("Pong", &PlayerProbe::pong); }
};

// Collects "log" texts.
class LogSink : public EventSink {
public:
    std::vector<std::string> lines;
    void event(std::string_view name, std::span<const EventField> fields) override {
        // A "log" event must carry its text as the first field; std::get throws if that field
        // holds another type.
        if (name == "log") lines.push_back(std::get<std::string>(fields[0].value));
    }
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must happen before play(), because parsing looks up the types named in "call" lines and
        // refuses unknown ones.
        TypeRegistry::instance().add<PlayerProbe>("PlayerProbe");
        g_calls.clear();
        // The engine takes ownership; the fixture keeps a plain pointer that is valid as long as
        // the engine holds the system.
        input = engine.addSystem(std::make_unique<InputSystem>());
        engine.addSink(&logs);
    }
    // The sink is declared after the engine and so is destroyed first. Removing it here keeps the
    // engine from holding a pointer to a dead sink while it is torn down.
    void TearDown() override { engine.removeSink(&logs); }

    void play(const std::string& text, double fps = 60) {
        std::vector<std::string> errors;
        Script s = Script::parse(text, TypeRegistry::instance(), errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        player = engine.addSystem(std::make_unique<ScriptPlayer>(std::move(s), engine, *input));
        fps_ = fps;
    }
    // Runs frame n (time n / fps) and returns the dumps that came due.
    int frame() {
        // The time is computed from the frame number instead of being summed, so rounding errors
        // do not build up: frame 6 at 60 fps is 6 / 60, the same double as 0.1. The player goes
        // first so that the engine frame already runs with the scripted input.
        const int dumps = player->beforeFrame(static_cast<double>(n_) / fps_);
        engine.frame(1.0 / fps_);
        ++n_;
        return dumps;
    }

    Engine engine;
    InputSystem* input = nullptr;
    LogSink logs;
    ScriptPlayer* player = nullptr;
    double fps_ = 60;
    // The number of the next frame to run; after frame() returns it is already one ahead of the
    // frame just shown.
    int n_ = 0;
};

TEST_F(ScriptPlayerTest, PressIsDownOneFrameThenUpThenBackToTheDevices) {
    play("{\"at\":0.05,\"press\":\"Fire3\"}");
    std::vector<int> down, pressed, released;
    for (int i = 0; i < 8; ++i) {
        frame();
        if (input->button("Fire3", false)) down.push_back(i);
        // Passing true reads the previous frame's state, so an edge is a difference between the
        // two reads: pressed is down now and up before, released is the reverse.
        if (input->button("Fire3", false) && !input->button("Fire3", true)) pressed.push_back(i);
        if (!input->button("Fire3", false) && input->button("Fire3", true)) released.push_back(i);
    }
    // 0.05 s at 60 fps: frame 3 is the first at or after it.
    EXPECT_EQ(down, std::vector<int>{3});
    EXPECT_EQ(pressed, std::vector<int>{3});
    EXPECT_EQ(released, std::vector<int>{4});
    // The devices speak for the button again (a held LeftShift is Fire3).
    EXPECT_EQ(input->current().buttonOverrides.count("Fire3"), 0u);
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, HoldAndAxisLastTheirDuration) {
    play("{\"at\":0.1,\"hold\":\"Fire1\",\"for\":0.5}\n{\"at\":0.2,\"axis\":\"Horizontal\",\"value\":0.5,\"for\":0.25}",
         60);
    int held = 0, firstHeld = -1, axisFrames = 0, firstAxis = -1;
    for (int i = 0; i < 60; ++i) {
        frame();
        if (input->button("Fire1", false)) {
            ++held;
            if (firstHeld < 0) firstHeld = i;
        }
        const float a = input->axis("Horizontal");
        // Zero is the axis at rest, so any other reading is taken as coming from the script.
        if (a != 0) {
            EXPECT_FLOAT_EQ(a, 0.5f);
            ++axisFrames;
            if (firstAxis < 0) firstAxis = i;
        }
    }
    EXPECT_EQ(firstHeld, 6);     // 0.1 s
    // The end is exclusive. Frames 6 to 35 are held, which makes 30; frame 36 falls on 0.6 and is
    // already free. In the same way the axis covers frames 12 to 26.
    EXPECT_EQ(held, 30);         // 0.1 <= t < 0.6
    EXPECT_EQ(firstAxis, 12);    // 0.2 s
    EXPECT_EQ(axisFrames, 15);   // 0.2 <= t < 0.45
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayerTest, KeyWithoutForIsHeldOneFrame) {
    // A key without a duration still gets the frame in which its line comes due; with a plain "t <
    // at + 0" test Escape would not be seen down at all.
    play("{\"at\":0,\"key\":\"Escape\"}\n{\"at\":0,\"key\":\"W\",\"for\":0.05}");
    std::vector<bool> escape, w;
    for (int i = 0; i < 5; ++i) {
        frame();
        escape.push_back(input->current().keys.count("Escape") > 0);
        w.push_back(input->current().keys.count("W") > 0);
    }
    EXPECT_EQ(escape, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(w, (std::vector<bool>{true, true, true, false, false}));  // 0, 1/60, 2/60 < 0.05
}

TEST_F(ScriptPlayerTest, TapBeginsThenEndsWithItsOwnId) {
    play("{\"at\":0,\"tap\":[640,400]}\n{\"at\":0,\"tap\":[10,20]}\n{\"at\":1,\"tap\":[1,2]}", 10);
    frame();
    const auto& t0 = input->current().touches;
    ASSERT_EQ(t0.size(), 2u);
    EXPECT_EQ(t0[0].phase, Touch::Phase::Began);
    EXPECT_EQ(t0[0].position, vec2(640, 400));
    EXPECT_EQ(t0[1].position, vec2(10, 20));
    EXPECT_NE(t0[0].id, t0[1].id);
    // Copied out before the next frame, because t0 refers to the live input state and not to a
    // snapshot.
    const int firstId = t0[0].id;
    frame();
    const auto& t1 = input->current().touches;
    ASSERT_EQ(t1.size(), 2u);
    EXPECT_EQ(t1[0].phase, Touch::Phase::Ended);
    EXPECT_EQ(t1[0].id, firstId);
    frame();
    EXPECT_TRUE(input->current().touches.empty());
    while (n_ <= 10) frame();
    // The loop above stops once frame 10, at t = 1, has run, so the third tap has just begun. Its
    // id must be new even though the earlier touches are long gone.
    ASSERT_EQ(input->current().touches.size(), 1u);
    EXPECT_NE(input->current().touches[0].id, firstId);
}

// What the frame's input shows of one touch: "" when it is not there, else its phase and position.
std::string touchOf(const InputSystem& input, int id) {
    for (const Touch& t : input.current().touches) {
        if (t.id != id) continue;
        // Indexed by the enum's numeric value, so the order here must match the order of
        // Touch::Phase.
        const char* phases[] = {"Began", "Moved", "Stationary", "Ended"};
        // Coordinates are cut to whole numbers, so fractions do not show in the text being
        // compared.
        return std::string(phases[static_cast<int>(t.phase)]) + " " + std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y));
    }
    return "";
}

// The motion lands where the window's motion events put theirs, for that one frame.
TEST_F(ScriptPlayerTest, MouseLinesMoveTheMouseForTheirFrameOnly) {
    play("{\"at\":0,\"mouse\":[300,0]}\n{\"at\":0,\"mouse\":[-100,20]}\n{\"at\":0.05,\"mouse\":[5,5]}");
    frame();
    EXPECT_EQ(input->current().mouseDelta, vec2(200, 20)) << "lines due in one frame add up";
    // The axis reads a tenth of the pixel motion: 200 pixels give 20.
    EXPECT_FLOAT_EQ(input->axis("Mouse X"), 20.0f) << "all of it reaches the look axis";
    frame();
    EXPECT_EQ(input->current().mouseDelta, vec2(0));
    frame();
    frame();
    // The fourth call is frame 3, at 3 / 60 = 0.05 s, when the last line comes due.
    EXPECT_EQ(input->current().mouseDelta, vec2(5, 5));
}

// A gyroscope reading is held for its time, as the sensor's last reading is, then the device is still.
TEST_F(ScriptPlayerTest, GyroLinesHoldTheirReadingForTheirTime) {
    play("{\"at\":0,\"gyro\":[0.1,-0.5,0],\"for\":0.25}", 10);
    frame();  // t = 0
    EXPECT_EQ(input->current().gyroRate, vec3(0.1f, -0.5f, 0));
    frame();  // 0.1
    frame();  // 0.2
    EXPECT_EQ(input->current().gyroRate, vec3(0.1f, -0.5f, 0));
    frame();  // 0.3: the quarter second is over
    EXPECT_EQ(input->current().gyroRate, vec3(0));
}

TEST_F(ScriptPlayerTest, FingersGoDownMoveAndLiftByIdAsTouches) {
    // At 10 frames a second: finger 0 drags and lifts; finger 3 goes down with it and lifts in the
    // same frame, so it lifts one frame later; finger 0 moves in the frame it goes down.
    play("{\"at\":0,\"down\":[100,600]}\n"
         "{\"at\":0,\"move\":[110,590]}\n"
         "{\"at\":0,\"down\":[900,400],\"finger\":3}\n"
         "{\"at\":0,\"up\":true,\"finger\":3}\n"
         "{\"at\":0.2,\"move\":[130,570]}\n"
         "{\"at\":0.3,\"up\":true}\n",
         10);
    // A script finger n appears as touch id kFirstFingerId + n, so the test can follow it by a
    // known id.
    const int f0 = ScriptPlayer::kFirstFingerId, f3 = ScriptPlayer::kFirstFingerId + 3;
    // Each pair holds finger 0, then finger 3. The move in frame 0 changes where the touch begins
    // instead of adding a Moved phase, and the lift, which names no point, ends at the last
    // position.
    const std::vector<std::pair<std::string, std::string>> frames = {
        {"Began 110,590", "Began 900,400"},
        {"Stationary 110,590", "Ended 900,400"},
        {"Moved 130,570", ""},
        {"Ended 130,570", ""},
        {"", ""},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frame();
        EXPECT_EQ(touchOf(*input, f0), frames[i].first) << "frame " << i;
        EXPECT_EQ(touchOf(*input, f3), frames[i].second) << "frame " << i;
    }
    EXPECT_TRUE(player->finished());
    // The message's front() is evaluated only if the check fails, so it does not touch an empty
    // list.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

TEST_F(ScriptPlayerTest, AFingerLineOutOfStepInItsFrameLogsAndTheRunGoesOn) {
    // Both come due in frame 1 (t = 0.1) and apply in file order: the lift finds the finger up.
    play("{\"at\":0.05,\"up\":true,\"finger\":2}\n{\"at\":0.02,\"down\":[5,6],\"finger\":2}\n", 10);
    // The parser accepts this script because it follows fingers by time, where the down at 0.02
    // precedes the lift at 0.05. At 10 fps both fall into one frame, and there the file order
    // decides.
    frame();
    frame();
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0], "script line 1: finger 2 is not down");
    EXPECT_EQ(touchOf(*input, ScriptPlayer::kFirstFingerId + 2), "Began 5,6");
    EXPECT_FALSE(player->finished()) << "the finger is still down";
}

TEST_F(ScriptPlayerTest, CallReachesTheFirstLiveComponentOrTheNamedObject) {
    GameObject* a = engine.scene().create("A");
    a->addComponent<PlayerProbe>();
    GameObject* b = engine.scene().create("B");
    b->addComponent<PlayerProbe>();
    GameObject* c = engine.scene().create("C");
    c->addComponent<PlayerProbe>();
    c->setActive(false);  // inactive objects still hold live components
    play("{\"at\":0,\"call\":\"PlayerProbe.Ping\"}\n"
         "{\"at\":0,\"call\":\"PlayerProbe.Pong\",\"object\":\"C\"}\n"
         "{\"at\":0.5,\"call\":\"PlayerProbe.Ping\"}\n",
         10);
    frame();
    engine.scene().remove(a);  // gone: the next call finds B
    // Six more frames reach t = 0.6 and so pass the third line at 0.5, which names no object and
    // has to find another live probe.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Ping@A", "Pong@C", "Ping@B"}));
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(ScriptPlayerTest, CallThatFindsNothingLogsAndTheRunGoesOn) {
    engine.scene().create("A")->addComponent<PlayerProbe>();
    play("{\"at\":0,\"call\":\"PlayerProbe.Ping\",\"object\":\"Missing\"}\n"
         "{\"at\":0,\"call\":\"PlayerProbe.Pong\"}\n");
    frame();
    // The second line is due in the same frame and still runs after the first one failed.
    EXPECT_EQ(g_calls, std::vector<std::string>{"Pong@A"});
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("line 1"), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find("Missing"), std::string::npos) << logs.lines[0];
}

TEST_F(ScriptPlayerTest, LinesDueInOneFrameApplyInFileOrder) {
    engine.scene().create("A")->addComponent<PlayerProbe>();
    // At 10 fps both lines first come due in frame 1 (t = 0.1), the later time written first.
    play("{\"at\":0.08,\"call\":\"PlayerProbe.Pong\"}\n{\"at\":0.05,\"call\":\"PlayerProbe.Ping\"}\n", 10);
    // Frame 0 is at t = 0, before either line is due.
    frame();
    EXPECT_TRUE(g_calls.empty());
    frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Pong@A", "Ping@A"}));
}

TEST_F(ScriptPlayerTest, DumpsAreCountedInTheFrameTheyComeDue) {
    play("{\"at\":0.1,\"dump\":true}\n{\"at\":0.1,\"dump\":true}\n{\"at\":0.3,\"dump\":true}", 10);
    std::vector<int> dumps;
    for (int i = 0; i < 5; ++i) dumps.push_back(frame());
    // The count covers one frame and is not a running total: two lines at 0.1 give 2 in frame 1,
    // and the line at 0.3 gives 1 in frame 3.
    EXPECT_EQ(dumps, (std::vector<int>{0, 2, 0, 1, 0}));
}

}  // namespace
}  // namespace hunt
