#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"

using namespace hunt;

namespace {

std::vector<std::string>* g_log = nullptr;

// Counts its callbacks into a shared log, to pin the frame order.
class Counter : public Behaviour {
public:
    std::string label = "c";
    static void reflect(Reflect<Counter>& r) { r.field("label", &Counter::label); }
    void start() override { g_log->push_back(label + ".start"); }
    void fixedUpdate() override { g_log->push_back(label + ".fixed"); }
    void update() override { g_log->push_back(label + ".update"); }
    void lateUpdate() override { g_log->push_back(label + ".late"); }
};

class Waiter : public Behaviour {
public:
    static void reflect(Reflect<Waiter>&) {}
    void start() override { startCoroutine(run()); }
    Routine run() {
        g_log->push_back("routine.begin");
        co_await WaitForSeconds{0.05};
        g_log->push_back("routine.end t=" + std::to_string(Time::frameCount()));
    }
};

class OnlyUpdate : public Behaviour {
public:
    int updates = 0;
    static void reflect(Reflect<OnlyUpdate>&) {}
    void update() override { ++updates; }
};

// Sets the time scale in its update (to `scale`) and then reports whether time stood still.
class ScaleSetter : public Behaviour {
public:
    float scale = 1;
    bool sawStopped = false;
    static void reflect(Reflect<ScaleSetter>&) {}
    void update() override {
        Time::setTimeScale(scale);
        sawStopped = Time::stopped();
    }
};

struct EngineFixture : ::testing::Test {
    std::vector<std::string> log;
    Engine engine;
    void SetUp() override {
        g_log = &log;
        TypeRegistry::instance().add<Counter>("Counter");
        TypeRegistry::instance().add<Waiter>("Waiter");
        TypeRegistry::instance().add<OnlyUpdate>("OnlyUpdate");
        TypeRegistry::instance().add<ScaleSetter>("ScaleSetter");
    }
    void TearDown() override { g_log = nullptr; }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

}  // namespace

TEST_F(EngineFixture, CallbacksFollowTheFrameOrder) {
    GameObject* o = engine.scene().create("A");
    o->addComponent<Counter>();
    // 0.03 s per frame: one fixed step in the first frame (0.03 >= 0.02), two in the second (0.04 accumulated).
    frames(2, 0.03);
    const std::vector<std::string> expected = {"c.start", "c.fixed",  "c.update", "c.late",
                                               "c.fixed", "c.fixed", "c.update", "c.late"};
    EXPECT_EQ(log, expected);
}

TEST_F(EngineFixture, OnlyOverriddenCallbacksAreListed) {
    EXPECT_EQ(TypeRegistry::instance().of<OnlyUpdate>().callbacks, kUpdate);
    EXPECT_EQ(TypeRegistry::instance().of<Counter>().callbacks, kStart | kUpdate | kLateUpdate | kFixedUpdate);
}

TEST_F(EngineFixture, ObjectsMadeMidFrameStartNextFrame) {
    struct Spawner : Behaviour {
        static void reflect(Reflect<Spawner>&) {}
        void update() override {
            if (Time::frameCount() == 0) {
                auto* c = gameObject()->scene().create("B")->addComponent<Counter>();
                c->label = "b";
            }
        }
    };
    TypeRegistry::instance().add<Spawner>("TestSpawner");
    engine.scene().create("A")->addComponent<Spawner>();
    frames(1, 0.01);
    EXPECT_TRUE(log.empty());
    frames(1, 0.01);
    const std::vector<std::string> expected = {"b.start", "b.fixed", "b.update", "b.late"};
    EXPECT_EQ(log, expected);
}

TEST_F(EngineFixture, RoutineWaitsGameSecondsAndStopsWithItsObject) {
    GameObject* o = engine.scene().create("W");
    o->addComponent<Waiter>();
    frames(1, 0.01);  // frame 0 at t=0: starts, runs to its wait, due at t=0.05
    EXPECT_EQ(log, std::vector<std::string>{"routine.begin"});
    frames(4, 0.01);  // frames 1-4: t=0.01..0.04
    EXPECT_EQ(log.size(), 1u);
    frames(1, 0.01);  // frame 5: t=0.05
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "routine.end t=5");

    log.clear();
    GameObject* p = engine.scene().create("W2");
    p->addComponent<Waiter>();
    frames(1, 0.01);
    p->setActive(false);
    p->setActive(true);
    frames(10, 0.01);
    EXPECT_EQ(log, std::vector<std::string>{"routine.begin"}) << "a switched-off object's routine never resumes";
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(EngineFixture, TimeScaleSlowsGameTimeNotFrames) {
    Time::setTimeScale(0.5f);
    frames(11, 0.1);
    EXPECT_NEAR(Time::time(), 0.5, 1e-6);
    EXPECT_EQ(Time::frameCount(), 11);
    Time::setTimeScale(1);
}

// Time stands still for a whole frame that began frozen, even after a component sets the scale
// back to 1 during it, and from the moment the scale goes to 0; a slowed frame still runs.
TEST_F(EngineFixture, TimeStandsStillForAFrameThatBeganFrozenAndOnceTheScaleIsZero) {
    auto* setter = engine.scene().create("S")->addComponent<ScaleSetter>();
    struct Case {
        float scaleAtStart, setDuringFrame;
        bool stopped;
    };
    for (const Case c : {Case{1, 1, false}, Case{0, 1, true}, Case{1, 0, true}, Case{0, 0, true}, Case{0.5f, 0.5f, false}}) {
        SCOPED_TRACE(testing::Message() << c.scaleAtStart << " then " << c.setDuringFrame);
        Time::setTimeScale(c.scaleAtStart);
        setter->scale = c.setDuringFrame;
        frames(1);
        EXPECT_EQ(setter->sawStopped, c.stopped);
    }
    Time::setTimeScale(1);
}

// A long frame: a window run's stall is cut to the cap, a run without a cap keeps every second of it
// (game time and fixed steps alike).
TEST(EngineLongFrame, TheCapAndTheFixedStepLimitApplyOnlyWhenSet) {
    struct Case {
        const char* what;
        double maxFrameTime;
        int maxFixedSteps;
        double advance;  // game seconds a 1 s frame adds
        int fixedSteps;  // fixed steps it runs
    };
    const Case cases[] = {
        {"the defaults (a window run)", EngineConfig{}.maxFrameTime, EngineConfig{}.maxFixedSteps, 1.0 / 3, 5},
        {"no cap, no step limit (a headless run)", 0, 0, 1.0, 50},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        g_log = &log;
        TypeRegistry::instance().add<Counter>("Counter");
        EngineConfig config;
        config.maxFrameTime = c.maxFrameTime;
        config.maxFixedSteps = c.maxFixedSteps;
        Engine engine(config);
        engine.scene().create("A")->addComponent<Counter>();
        engine.frame(1.0);  // frame 0 adds no time
        log.clear();
        engine.frame(1.0);
        EXPECT_NEAR(engine.clock().time, c.advance, 1e-6) << c.what;
        EXPECT_NEAR(engine.clock().realtime, 1.0, 1e-9) << c.what << ": real time is never cut";
        EXPECT_EQ(std::count(log.begin(), log.end(), "c.fixed"), c.fixedSteps) << c.what;
        g_log = nullptr;
    }
}
