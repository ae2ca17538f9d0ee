// When the window holds the mouse for looking: while the shipped scenes' player can look around,
// never in menus, panels or dialogs. Headless runs of the real content, read where the runner reads it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/HuntProcess.h"
#include "app/Runner.h"
#include "classic/GameMaster1.h"
#include "hunt/MasterChild.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerInput.h"

namespace hunt {
namespace {

using test::HuntProcess;

template <class T>
T& only(const char* object) {
    GameObject* o = GameObject::find(object);
    EXPECT_NE(o, nullptr) << object;
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c) throw std::runtime_error(std::string("no such component on ") + object);
    return *c;
}

// A headless run of the hunt at level 1 with its settings in p's folder.
RunOptions huntLevelOne(const HuntProcess& p) {
    RunOptions o;
    o.headless = true;
    o.scene = "2";
    o.level = 1;
    o.prefs = p.path("settings.db");
    return o;
}

void hold(Engine& engine, const char* key) { InputSystem::of(engine)->next().keys.insert(key); }

TEST(LookCapture, TheMouseLooksWhileThePlayerCanLookAroundAndIsFreedByMenusPanelsAndDialogs) {
    struct Case {
        const char* what;
        bool classic;
        const char* scene;
        bool looking;                         // after the scene's first second
        std::function<void(Engine&)> change;  // then this, for half a second more
        bool lookingAfter;
    };
    auto master = [] { return &only<MasterChild>("HuntMaster"); };
    auto wolves = [] { return &only<GameMaster1>("WolfHunt"); };
    const Case cases[] = {
        {"the start-up screen", false, "0", false, nullptr, false},
        {"the menu", false, "1", false, nullptr, false},
        {"the hunt, paused", false, "2", true, [&](Engine&) { master()->PauSe(); }, false},
        {"the hunt, Escape: the quit panel", false, "2", true, [](Engine& e) { hold(e, "Escape"); }, false},
        {"the hunt, over", false, "2", true, [&](Engine&) { master()->isGameOver = true; }, false},
        {"the hunt, complete", false, "2", true, [&](Engine&) { master()->isCompleted = true; }, false},
        {"the hunt, LeftAlt held: the cursor is free", false, "2", true, [](Engine& e) { hold(e, "LeftAlt"); }, false},
        {"the hunt, the player's input off", false, "2", true,
         [](Engine&) { GameObject::findWithTag("Player")->getComponent<PlayerInput>()->enabled = false; }, false},
        {"the classic title", true, "0", false, nullptr, false},
        {"a wolf hunt, Escape: the quit dialog", true, "2", true, [](Engine& e) { hold(e, "Escape"); }, false},
        {"a wolf hunt, paused", true, "2", true, [&](Engine&) { wolves()->isPauseClicked = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HuntProcess p;
        RunOptions o;
        o.headless = true;
        o.classic = c.classic;
        o.scene = c.scene;
        o.level = 1;
        o.prefs = p.path("settings.db");
        Runner runner(o);
        ASSERT_EQ(runner.prepare(), Runner::kExitOk);
        InputSystem& input = *InputSystem::of(runner.engine());
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(runner.step());
        EXPECT_EQ(input.lookWanted(), c.looking);
        if (!c.change) continue;
        c.change(runner.engine());
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(runner.step());
        EXPECT_EQ(input.lookWanted(), c.lookingAfter);
    }
}

TEST(LookCapture, ResumingTheHuntHoldsTheMouseAgain) {
    HuntProcess p;
    Runner runner(huntLevelOne(p));
    ASSERT_EQ(runner.prepare(), Runner::kExitOk);
    InputSystem& input = *InputSystem::of(runner.engine());
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(runner.step());
    };
    run(30);
    ASSERT_TRUE(input.lookWanted());
    only<MasterChild>("HuntMaster").PauSe();
    run(10);
    ASSERT_FALSE(input.lookWanted());
    only<MasterChild>("HuntMaster").Resume();
    run(10);
    EXPECT_TRUE(input.lookWanted());
}

// With LeftAlt held the cursor is free: its click presses the pause button (as a window that holds
// no mouse reports it: touch -1 with the left button) and does not fire; its motion does not look.
TEST(LookCapture, AFreedCursorClicksThePauseButtonWithoutFiringOrLooking) {
    HuntProcess p;
    Runner runner(huntLevelOne(p));
    ASSERT_EQ(runner.prepare(), Runner::kExitOk);
    InputSystem& input = *InputSystem::of(runner.engine());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(runner.step());
    InputState& next = input.next();
    next.keys.insert("LeftAlt");
    ASSERT_TRUE(runner.step());
    EXPECT_FALSE(input.lookWanted());
    const vec2 pauseButton(1205, 59);  // its centre on the 1280 by 800 screen
    next.mouseButtons.insert(0);
    next.mousePosition = pauseButton;
    next.mouseDelta = vec2(300, 0);
    next.touches.push_back(Touch{-1, pauseButton, Touch::Phase::Began});
    ASSERT_TRUE(runner.step());
    EXPECT_FALSE(input.button("Fire1", false)) << "the freed cursor's click does not fire";
    EXPECT_EQ(input.current().mouseDelta, vec2(0)) << "nor does its motion look";
    next.mouseButtons.erase(0);
    for (Touch& t : next.touches) t.phase = Touch::Phase::Ended;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner.step());
    EXPECT_TRUE(only<MasterChild>("HuntMaster").isPaused) << "the click pressed the pause button";
}

}  // namespace
}  // namespace hunt
