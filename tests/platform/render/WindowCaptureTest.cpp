// The window holding the mouse for looking, under a real X server (Xvfb) with real X input (XTest).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/input/InputSystem.h"
#include "platform/render/Window.h"
#include "support/EnvVar.h"
#include "support/SdlEvents.h"
#include "support/XvfbDisplay.h"

namespace hunt::test {
namespace {

constexpr int kScreenW = 800, kScreenH = 600, kWindowW = 640, kWindowH = 400;

struct WindowUnderX : ::testing::Test {
    // The X driver on the Xvfb display (set once it runs); the environment is put back afterwards.
    EnvVar driver{"SDL_VIDEODRIVER", "x11"}, display{"DISPLAY", std::nullopt};
    XvfbDisplay xvfb;
    Display* x = nullptr;
    std::unique_ptr<Window> window;
    InputSystem input;

    void SetUp() override {
        if (XvfbDisplay::binary().empty()) GTEST_SKIP() << "Xvfb is not installed: no X server to hold the mouse in";
        ASSERT_TRUE(xvfb.start(kScreenW, kScreenH)) << xvfb.error();
        setenv("DISPLAY", xvfb.name().c_str(), 1);
        x = XOpenDisplay(xvfb.name().c_str());
        ASSERT_NE(x, nullptr) << "cannot open " << xvfb.name();
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x, &event, &error, &major, &minor)) << "the X server has no XTest";
        std::string why;
        window = Window::open(kWindowW, kWindowH, "Hunt capture test", why);
        ASSERT_NE(window, nullptr) << why;
        // The window is centred on the screen: the pointer starts in its middle.
        XTestFakeMotionEvent(x, 0, kScreenW / 2, kScreenH / 2, 0);
        XSync(x, False);
        settle();
    }
    void TearDown() override {
        window.reset();
        if (x) XCloseDisplay(x);
    }

    // Pumps until the condition holds (true) or 20 s pass (false); each round is a frame.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            EXPECT_TRUE(window->pump(input));
            if (done()) return true;
            input.input();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Lets the window's first events (exposure, focus, the pointer entering) arrive and pass.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            window->pump(input);
            input.input();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void click(unsigned button, bool down) {
        XTestFakeButtonEvent(x, button, down ? True : False, 0);
        XSync(x, False);
    }
    bool hasMouseTouch() {
        for (const Touch& t : input.next().touches)
            if (t.id == -1) return true;
        return false;
    }
    // The pointer's place on the screen, pixels.
    std::pair<int, int> pointer() const {
        ::Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rx, &ry, &wx, &wy, &mask);
        return {rx, ry};
    }
};

TEST_F(WindowUnderX, AHeldMouseTurnsRealMotionIntoLookAndClicksIntoButtonsOnlyWhileKeysAndFingersStayThemselves) {
    window->setMouseCaptured(true);
    ASSERT_TRUE(window->mouseCaptured()) << SDL_GetError();
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    settle();

    // Far more motion to the right than the screen is wide: every bit of it arrives as look delta.
    float seen = 0;
    for (int i = 0; i < 50; ++i) {
        XTestFakeRelativeMotionEvent(x, 40, 0, 0);
        XSync(x, False);
        if (!pumpUntil([&] { return input.next().mouseDelta.x > 0; })) break;
        seen += input.next().mouseDelta.x;
        EXPECT_EQ(input.next().mouseDelta.y, 0);
    }
    EXPECT_GT(seen, kScreenW) << "motion is not stopped at the screen's edge";
    const auto [px, py] = pointer();
    EXPECT_LT(px, kScreenW - 1) << "the hidden pointer is kept off the edge";

    input.input();
    click(Button1, true);
    click(Button3, true);
    ASSERT_TRUE(pumpUntil([&] { return input.next().mouseButtons.size() == 2; }));
    EXPECT_FALSE(hasMouseTouch()) << "a held mouse points nowhere: it must not tap";
    click(Button1, false);
    click(Button3, false);
    ASSERT_TRUE(pumpUntil([&] { return input.next().mouseButtons.empty(); }));

    // The keyboard and fingers are not the mouse's: Escape and the on-screen controls still work.
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Escape), True, 0);
    XSync(x, False);
    EXPECT_TRUE(pumpUntil([&] { return input.next().keys.count("Escape") > 0; }));
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Escape), False, 0);
    XSync(x, False);
    EXPECT_TRUE(pumpUntil([&] { return input.next().keys.empty(); }));
    SDL_Event finger = test::fingerEvent(SDL_FINGERDOWN, 8, 0.25f, 0.5f);
    ASSERT_EQ(SDL_PushEvent(&finger), 1) << SDL_GetError();
    ASSERT_TRUE(pumpUntil([&] { return !input.next().touches.empty(); }));
    EXPECT_EQ(input.next().touches[0].id, 0);
    EXPECT_EQ(input.next().touches[0].position, vec2(kWindowW / 4, kWindowH / 2));
}

TEST_F(WindowUnderX, AFreedMouseIsACursorAgainWhoseClickTaps) {
    window->setMouseCaptured(true);
    ASSERT_TRUE(window->mouseCaptured()) << SDL_GetError();
    settle();
    window->setMouseCaptured(false);
    EXPECT_FALSE(window->mouseCaptured());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    settle();
    XTestFakeMotionEvent(x, 0, kScreenW / 2 + 10, kScreenH / 2 + 20, 0);
    click(Button1, true);
    ASSERT_TRUE(pumpUntil([&] { return input.next().mouseButtons.count(0) > 0; }));
    ASSERT_TRUE(hasMouseTouch()) << "a free cursor's click is a tap where it points";
    const vec2 at = input.next().touches.back().position;
    EXPECT_NEAR(at.x, kWindowW / 2 + 10, 1);
    EXPECT_NEAR(at.y, kWindowH / 2 + 20, 1);
    click(Button1, false);
    ASSERT_TRUE(pumpUntil([&] { return input.next().mouseButtons.empty(); }));
}

}  // namespace
}  // namespace hunt::test
