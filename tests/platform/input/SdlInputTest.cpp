// SDL events pushed into the window's pump, read back by game code through the named controls.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchLookArea.h"
#include "platform/input/TouchStick.h"
#include "platform/render/Window.h"
#include "support/OffscreenVideo.h"
#include "support/SdlEvents.h"

namespace hunt::test {
namespace {

constexpr int kWidth = 640, kHeight = 400;  // half the reference size: one pixel is two reference units

// Clicks happen at the window's centre, (320, 200).
SDL_Event buttonEvent(Uint32 type, Uint8 button) { return test::buttonEvent(type, button, 320, 200); }

// The position is the centre plus the movement, so the absolute and relative parts of the event
// agree.
SDL_Event motionEvent(int xrel, int yrel) { return test::motionEvent(320 + xrel, 200 + yrel, xrel, yrel); }

// A finger at reference units (1280 by 800 across the window).
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, vec2 reference) {
    // SDL gives finger positions as fractions of the window, so (640, 400) becomes (0.5, 0.5)
    // whatever the window's size in pixels.
    return test::fingerEvent(type, id, reference.x / 1280, reference.y / 800);
}

// An off-screen window pumping into an engine whose touch layout is the hunt's: a move stick bottom
// left, a look area over the right part, fire, scope and jump buttons on top of it.
struct SdlInput : ::testing::Test {
    hunt::test::OffscreenVideo video;  // before the window, which goes first
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    GameObject* controls = nullptr;

    void SetUp() override {
        std::string error;
        window = Window::open(kWidth, kHeight, "Hunt input test", error);
        // A fatal failure here makes gtest skip the test body but still call TearDown, where
        // resetting the null pointers does nothing.
        ASSERT_NE(window, nullptr) << error;
        // SDL's queue is shared by the whole process; this drops what opening the window or an
        // earlier test left in it, so a test reads its own events only.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        registerGameTypes();
        EngineConfig config;
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        engine = std::make_unique<Engine>(config);
        input = engine->addSystem(std::make_unique<InputSystem>());
        controls = engine->scene().create("TouchControls");
        controls->addComponent<TouchControls>();
        engine->scene().create("LookPad", controls)->addComponent<TouchLookArea>()->rect = {640, 110, 640, 690};
        engine->scene().create("MoveStick", controls)->addComponent<TouchStick>()->rect = {40, 520, 240, 240};
        // All three rects lie inside the look pad's, x 640 to 1280 and y 110 to 800, so a finger
        // on a button is over the pad too and the button has to win.
        const std::pair<const char*, Rect> buttons[] = {
            {"Fire1", {1110, 600, 140, 140}}, {"Fire3", {1130, 450, 110, 110}}, {"Jump", {980, 650, 100, 100}}};
        for (const auto& [name, rect] : buttons) {
            auto* b = engine->scene().create(name, controls)->addComponent<TouchButton>();
            b->rect = rect;
            b->button = name;
        }
        frame();
    }
    void TearDown() override {
        // The engine goes before the window, and the video member outlives both because members
        // are destroyed after TearDown.
        engine.reset();
        window.reset();
    }

    // SDL copies the event into its queue, so passing the local's address is fine. The assertion
    // leaves this helper only; the calling test runs on after a failure.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // One frame as the runner plays it: the window's events, then the engine.
    void frame() {
        ASSERT_TRUE(window->pump(*input));
        engine->frame(1.0 / 60);
    }
    static std::string describe(const std::string& control) {
        return control + ": button " + std::to_string(Input::getButton(control)) + " down " +
               std::to_string(Input::getButtonDown(control)) + " up " + std::to_string(Input::getButtonUp(control));
    }
};

TEST_F(SdlInput, KeysAndMouseButtonsPressAndReleaseTheNamedButtons) {
    struct Case {
        const char* what;
        SDL_Event down, up;
        const char* button;
    };
    const Case cases[] = {
        {"left mouse button", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), "Fire1"},
        {"right mouse button", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), "Fire3"},
        {"left ctrl", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), keyEvent(SDL_KEYUP, SDL_SCANCODE_LCTRL), "Fire1"},
        {"left shift", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), keyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT), "Fire3"},
        {"space", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE), "Jump"},
    };
    // The cases share one engine, so each must let go of its control before the next begins; the
    // closing loop checks that nothing is still held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        push(c.down);
        frame();
        EXPECT_TRUE(Input::getButton(c.button) && Input::getButtonDown(c.button)) << describe(c.button);
        // Nothing is pushed for this frame: the button stays held, while its "down" edge has
        // lasted one frame.
        frame();
        EXPECT_TRUE(Input::getButton(c.button) && !Input::getButtonDown(c.button)) << "held: " << describe(c.button);
        push(c.up);
        frame();
        EXPECT_TRUE(!Input::getButton(c.button) && Input::getButtonUp(c.button)) << describe(c.button);
        for (const char* other : {"Fire1", "Fire3", "Jump"})
            EXPECT_TRUE(std::string(other) == c.button || !Input::getButton(other)) << other << " is held too";
    }
}

// A pump stops at the second change of the same control, so the release stays behind for the next
// one. The first frame sees the press and the second, with nothing new pushed, sees the release.
TEST_F(SdlInput, ClickAndReleaseInOnePumpStillFireForAFrame) {
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    push(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    frame();
    EXPECT_TRUE(Input::getButtonDown("Fire1")) << describe("Fire1");
    frame();
    EXPECT_TRUE(Input::getButtonUp("Fire1")) << describe("Fire1");
}

TEST_F(SdlInput, KeysMoveAndMouseMotionLooksForOneFrame) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* axis;
        float value;
    };
    // Two keys for one direction still give 1 in size, and opposite keys sum to 0. Mouse motion
    // counts a tenth per pixel, added up over the pump and not clamped: 2 + 3 = 5 pixels give 0.5,
    // and -40 give -4. SDL's y grows downwards, so -3 comes out as +0.3.
    const Case cases[] = {
        {"D", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D)}, "Horizontal", 1},
        {"A and Left", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT)}, "Horizontal", -1},
        {"D and A cancel", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)}, "Horizontal", 0},
        {"W", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W)}, "Vertical", 1},
        {"Down", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN)}, "Vertical", -1},
        {"motion right, in two events", {motionEvent(2, 0), motionEvent(3, 0)}, "Mouse X", 0.5f},
        {"motion left past full deflection keeps all of it", {motionEvent(-40, 0)}, "Mouse X", -4},
        {"motion up is look up", {motionEvent(0, -3)}, "Mouse Y", 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const SDL_Event& e : c.events) push(e);
        frame();
        EXPECT_NEAR(Input::getAxis(c.axis), c.value, 1e-5f);
        frame();
        // The first event decides for the whole case, so a case must not mix keys with motion.
        const bool motion = c.events.front().type == SDL_MOUSEMOTION;
        EXPECT_NEAR(Input::getAxis(c.axis), motion ? 0 : c.value, 1e-5f) << "keys hold, motion lasts one frame";
        for (const SDL_Event& e : c.events)
            if (e.type == SDL_KEYDOWN) push(keyEvent(SDL_KEYUP, e.key.keysym.scancode));
        frame();
        EXPECT_EQ(Input::getAxis(c.axis), 0);
    }
}

TEST_F(SdlInput, FingersWorkTheOnScreenControlsTogether) {
    // The stick's centre is at (160, 640); a finger 60 units right of it is half way.
    push(fingerEvent(SDL_FINGERDOWN, 11, {220, 640}));
    push(fingerEvent(SDL_FINGERDOWN, 12, {900, 300}));      // the look area
    push(fingerEvent(SDL_FINGERDOWN, 13, {1180, 670}));     // the fire button
    frame();
    // The stick is 240 units wide, so its radius is 120 and 60 / 120 = 0.5.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::getAxis("Vertical"), 0, 1e-4f);
    EXPECT_TRUE(Input::getButtonDown("Fire1")) << describe("Fire1");
    // The look finger moves 4 pixels (8 units) right and 2 pixels (4 units) down.
    push(fingerEvent(SDL_FINGERMOTION, 12, {908, 304}));
    push(fingerEvent(SDL_FINGERUP, 13, {1180, 670}));
    frame();
    // Fingers look by reference units, not window pixels: 8 units at a tenth each give 0.8, where
    // the mouse would get 0.4 for the same 4 pixels.
    EXPECT_NEAR(Input::getAxis("Mouse X"), 0.8f, 1e-3f);
    EXPECT_LT(Input::getAxis("Mouse Y"), 0) << "a finger moving down looks down";
    EXPECT_TRUE(Input::getButtonUp("Fire1")) << describe("Fire1");
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4f) << "the stick finger is still down";
    // Scope and jump by finger; the mouse's motion meanwhile does not look while fingers hold the controls.
    push(fingerEvent(SDL_FINGERUP, 11, {220, 640}));
    push(fingerEvent(SDL_FINGERUP, 12, {908, 304}));
    // Fingers 14 and 15 land on the centres of the scope and jump buttons: 1130 + 55 and 450 + 55,
    // then 980 + 50 and 650 + 50. Each finger changes once, so a single pump takes all of these
    // events.
    push(fingerEvent(SDL_FINGERDOWN, 14, {1185, 505}));
    push(fingerEvent(SDL_FINGERDOWN, 15, {1030, 700}));
    // Would read as 0.6 on "Mouse X" if the mouse were heard.
    push(motionEvent(6, 0));
    frame();
    EXPECT_TRUE(Input::getButtonDown("Fire3")) << describe("Fire3");
    EXPECT_TRUE(Input::getButtonDown("Jump")) << describe("Jump");
    EXPECT_EQ(Input::getAxis("Horizontal"), 0);
    EXPECT_EQ(Input::getAxis("Mouse X"), 0) << "the idle look area speaks for the look axes";
}

TEST_F(SdlInput, TheMouseStillLooksAndFiresBesideIdleOnScreenControls) {
    // The mouse over the look pad: it is not a finger, so its click fires and its motion looks.
    SDL_Event down = buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    // Window pixel (450, 150) is (900, 300) in reference units, the very spot where a finger works
    // the look pad in the test above.
    down.button.x = 450;
    down.button.y = 150;
    push(down);
    push(motionEvent(4, 0));
    frame();
    EXPECT_TRUE(Input::getButtonDown("Fire1")) << describe("Fire1");
    EXPECT_NEAR(Input::getAxis("Mouse X"), 0.4f, 1e-5f);
}

// Capture fails under this video driver, so the mouse stays free, and a free mouse's left click is
// reported as a touch with id -1 besides being a button. A captured mouse would give no touch.
TEST_F(SdlInput, TheOffScreenDriverCannotHoldTheMouseSoItsClickStillTaps) {
    window->setMouseCaptured(true);
    EXPECT_FALSE(window->mouseCaptured());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    frame();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].id, -1);
}

}  // namespace
}  // namespace hunt::test
