/*
 * Tests the window from both ends: what it draws, read back through a saved PNG, and what it makes
 * of SDL events. The drawing tests build a scene, call draw() and compare single pixels with the
 * expected colours. The input tests push made-up events into SDL's queue, call pump() to move them
 * into an InputSystem, and look at next(), the state being gathered, or at current() once input()
 * has passed a frame. A last test, outside the fixture, checks how open() refuses when there is no
 * display.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenBackground.h"
#include "platform/render/Window.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/EnvVar.h"
#include "support/OffscreenVideo.h"
#include "support/ScratchDir.h"
#include "support/SdlEvents.h"

using namespace hunt;
using hunt::test::buttonEvent;
using hunt::test::keyEvent;
using hunt::test::motionEvent;

namespace {

// A window with no X server: SDL's off-screen video driver.
struct WindowTest : ::testing::Test {
    hunt::test::OffscreenVideo video;  // before the window, which goes first
    std::unique_ptr<Window> window;
    std::string error;


    void SetUp() override {
        window = Window::open(640, 400, "Hunt test", error);
        ASSERT_NE(window, nullptr) << error;
        // Drops the events that opening the window left in the queue, so that a test's first pump
        // meets just what the test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        window.reset();
    }

    hunt::test::ScratchDir scratch{"hunt-window"};
    std::string tempPng(const char* name) const { return scratch.file(std::string(name) + ".png"); }

    // SDL copies the event into its queue, so the by-value parameter may go out of scope. A result
    // other than 1 means it was filtered out or failed; the ASSERT then leaves push() only, not
    // the calling test.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event key(Uint32 type, SDL_Scancode sc) { return keyEvent(type, sc); }
    static SDL_Event mouse(Uint32 type, Uint8 button, int x, int y) { return buttonEvent(type, button, x, y); }
};

// The default tolerance of 2 allows for rounding in drawing and reading back; alpha is not
// compared.
bool near(const uint8_t* px, Color c, int tolerance = 2) {
    auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return std::abs(px[0] - ch(c.r)) <= tolerance && std::abs(px[1] - ch(c.g)) <= tolerance &&
           std::abs(px[2] - ch(c.b)) <= tolerance;
}

std::string rgb(const uint8_t* px) {
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
}

}  // namespace

TEST_F(WindowTest, ScreenshotShowsTheSceneColourWidgetsAndText) {
    registerUiTypes(TypeRegistry::instance());
    Engine engine;
    // An index of -1 counts as nothing loaded and gives a fixed grey, so the scene is given a real
    // one.
    engine.scene().index = 1;
    engine.scene().name = "Menu";
    UiSystem ui(engine);
    // The UI system needs the window's size before drawList(), which turns reference rects into
    // screen pixels: x 200 becomes 100.
    ui.setScreenSize(static_cast<int>(window->size().x), static_cast<int>(window->size().y));
    ASSERT_EQ(window->size(), vec2(640, 400));

    // Reference rects; the window is half the reference size, so on screen every number halves.
    auto* top = engine.scene().create("Top")->addComponent<UIWidget>();
    top->rect = Rect{200, 200, 200, 100};  // screen 100..200 by 100..150
    top->color = Color{0.9f, 0.1f, 0.1f, 1};
    // Top is created before Under but has the greater depth, so drawing in order of creation would
    // put the wrong one in front at x 150..200.
    top->depth = 3;
    auto* under = engine.scene().create("Under")->addComponent<UIWidget>();
    under->rect = Rect{300, 200, 200, 100};  // screen 150..250: overlaps Top on 150..200
    under->color = Color{0.1f, 0.1f, 0.9f, 1};
    under->depth = 1;
    auto* faint = engine.scene().create("Faint")->addComponent<UIWidget>();
    faint->rect = Rect{800, 200, 100, 100};  // screen 400..450 by 100..150
    faint->color = Color{1, 1, 1, 1};
    faint->alpha = 0.5f;
    auto* title = engine.scene().create("Title")->addComponent<UILabel>();
    title->text = "Hunt";
    title->fontSize = 60;
    title->rect = Rect{400, 500, 400, 100};  // screen 200..400 by 250..300
    title->align = "center";

    window->draw(engine, ui.drawList(engine));
    const std::string png = tempPng("scene");
    ASSERT_TRUE(window->saveScreenshot(png)) << window->error();
    Image shot;
    ASSERT_TRUE(Image::load(png, shot, error)) << error;
    std::filesystem::remove(png);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 400);

    const Color bg = ScreenBackground::of(engine.scene());
    EXPECT_TRUE(near(shot.at(5, 5), bg)) << rgb(shot.at(5, 5));
    EXPECT_TRUE(near(shot.at(120, 125), top->color)) << rgb(shot.at(120, 125));
    EXPECT_TRUE(near(shot.at(175, 125), top->color)) << "the deeper widget is drawn on top: " << rgb(shot.at(175, 125));
    EXPECT_TRUE(near(shot.at(230, 125), under->color)) << rgb(shot.at(230, 125));
    // One pixel left of Top's edge at x 100, so a rect drawn a pixel too wide or too far left
    // shows up here.
    EXPECT_TRUE(near(shot.at(99, 125), bg)) << "nothing left of the widget: " << rgb(shot.at(99, 125));
    // White at alpha 0.5 is the mean of 1 and the background: a channel of 0.2 comes out as 0.6.
    const Color half{(1 + bg.r) / 2, (1 + bg.g) / 2, (1 + bg.b) / 2, 1};
    EXPECT_TRUE(near(shot.at(425, 125), half, 3)) << "alpha 0.5 over the background: " << rgb(shot.at(425, 125));

    ASSERT_TRUE(window->hasFont()) << "DejaVu Sans is installed here";
    int inked = 0, strayInk = 0;
    // Counts pixels that differ clearly from the background in the label's 200 by 50 rect; 100 of
    // those 10000 are enough to show that something was drawn.
    for (int y = 250; y < 300; ++y)
        for (int x = 200; x < 400; ++x) inked += !near(shot.at(x, y), bg, 8);
    // Starts 10 rows below the label's rect and spans the full width. No widget reaches down here,
    // so a single differing pixel means misplaced text.
    for (int y = 310; y < 400; ++y)
        for (int x = 0; x < 640; ++x) strayInk += !near(shot.at(x, y), bg, 8);
    EXPECT_GT(inked, 100) << "the label's text is drawn in its rect";
    EXPECT_EQ(strayInk, 0) << "nothing is drawn below the label";
}

TEST_F(WindowTest, TheScreenIsClearedToTheScenesBackground) {
    Engine engine;
    engine.scene().index = 0;
    engine.scene().name = "Plain";
    // Without a ScreenBackground: a hue of the scene's own, whatever its index.
    const Color plain = ScreenBackground::of(engine.scene());
    EXPECT_EQ(ScreenBackground::of(engine.scene()), plain) << "the same on every call";
    engine.scene().name = "Other";
    EXPECT_NE(ScreenBackground::of(engine.scene()), plain) << "another scene, another hue";

    // With one: its colour, the first active one counting.
    GameObject* off = engine.scene().create("Unused");
    off->addComponent<ScreenBackground>()->color = Color{0.9f, 0.9f, 0.1f, 1};
    // The inactive object comes first in the scene, so picking the first component without asking
    // whether it is active would give its yellow.
    off->setActive(false);
    const Color chosen{0.6f, 0.2f, 0.4f, 1};
    engine.scene().create("Background")->addComponent<ScreenBackground>()->color = chosen;
    engine.scene().create("Later")->addComponent<ScreenBackground>()->color = Color{0.1f, 0.9f, 0.9f, 1};
    EXPECT_EQ(ScreenBackground::of(engine.scene()), chosen);
    // The scene still holds active backgrounds, yet with no scene loaded the fixed grey wins over
    // them.
    engine.scene().index = -1;
    EXPECT_EQ(ScreenBackground::of(engine.scene()), (Color{0.05f, 0.05f, 0.05f, 1})) << "nothing loaded: dark grey";

    // The colour reaches the frame.
    engine.scene().index = 0;
    // The list of items is empty, so the middle pixel can only show the colour the frame was
    // cleared to. The index was put back to 0 first, or that would be the grey.
    window->draw(engine, {});
    const std::string png = tempPng("clear");
    ASSERT_TRUE(window->saveScreenshot(png)) << window->error();
    Image shot;
    ASSERT_TRUE(Image::load(png, shot, error)) << error;
    std::filesystem::remove(png);
    EXPECT_TRUE(near(shot.at(320, 200), chosen)) << rgb(shot.at(320, 200));
}

TEST_F(WindowTest, PumpTurnsKeysIntoNamedKeys) {
    InputSystem input;
    const std::pair<SDL_Scancode, const char*> cases[] = {
        {SDL_SCANCODE_W, "W"},           {SDL_SCANCODE_A, "A"},         {SDL_SCANCODE_ESCAPE, "Escape"},
        {SDL_SCANCODE_SPACE, "Space"},   {SDL_SCANCODE_LSHIFT, "LeftShift"}, {SDL_SCANCODE_LCTRL, "LeftCtrl"},
        {SDL_SCANCODE_UP, "Up"},         {SDL_SCANCODE_RIGHT, "Right"}, {SDL_SCANCODE_RETURN, "Return"},
    };
    // Press and release go through separate pumps, so the release shows in next() at once. A
    // release in the same pump as its press is held back, as PumpKeepsAQuickPressForAFrame checks.
    for (const auto& [sc, name] : cases) {
        push(key(SDL_KEYDOWN, sc));
        EXPECT_TRUE(window->pump(input));
        EXPECT_EQ(input.next().keys.count(name), 1u) << name;
        push(key(SDL_KEYUP, sc));
        window->pump(input);
        EXPECT_EQ(input.next().keys.count(name), 0u) << name;
    }
}

TEST_F(WindowTest, PumpTurnsTheMouseIntoButtonsAndTouchMinusOne) {
    InputSystem input;
    push(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
    push(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    window->pump(input);
    // SDL numbers the left button 1 and the right one 3; here they become 0 and 1.
    EXPECT_EQ(input.next().mouseButtons, (std::set<int>{0, 1}));
    EXPECT_EQ(input.next().mousePosition, vec2(30, 40));
    // Two buttons are down but there is one touch: it belongs to the left button.
    ASSERT_EQ(input.next().touches.size(), 1u);
    EXPECT_EQ(input.next().touches[0].id, -1);
    EXPECT_EQ(input.next().touches[0].phase, Touch::Phase::Began);

    push(motionEvent(50, 45, 20, 5));
    // The pushed motion waits in SDL's queue until the pump, so this frame takes the Began phase
    // with it and the motion then turns the touch to Moved.
    input.input();  // a frame passes
    window->pump(input);
    EXPECT_EQ(input.next().mouseDelta, vec2(20, 5));
    EXPECT_EQ(input.next().touches[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(input.next().touches[0].position, vec2(50, 45));

    push(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 52, 46));
    window->pump(input);
    // The right button is still held, yet the touch ends, at the place of the release and not of
    // the last motion.
    EXPECT_EQ(input.next().mouseButtons, (std::set<int>{1}));
    EXPECT_EQ(input.next().touches[0].phase, Touch::Phase::Ended);
    EXPECT_EQ(input.next().touches[0].position, vec2(52, 46));
}

TEST_F(WindowTest, PumpKeepsAQuickPressForAFrame) {
    // Down and up arrive together: the frame after this pump must still see the key and the click.
    InputSystem input;
    push(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    push(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    push(key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    push(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    // One pump takes all four events. Applying the releases straight away would leave the frame
    // with no key and no click.
    window->pump(input);
    input.input();
    EXPECT_EQ(input.current().keys.count("Space"), 1u);
    EXPECT_EQ(input.current().mouseButtons.count(0), 1u);
    ASSERT_EQ(input.current().touches.size(), 1u);
    // The touch must be seen to begin before it ends, or a quick tap would reach the game without
    // its start.
    EXPECT_EQ(input.current().touches[0].phase, Touch::Phase::Began);

    // No new events were pushed: this pump lets the held-back releases through, and the touch
    // stays in the list for one more frame as Ended.
    window->pump(input);
    input.input();
    EXPECT_EQ(input.current().keys.count("Space"), 0u);
    EXPECT_EQ(input.current().mouseButtons.count(0), 0u);
    ASSERT_EQ(input.current().touches.size(), 1u);
    EXPECT_EQ(input.current().touches[0].phase, Touch::Phase::Ended);
}

TEST_F(WindowTest, PumpTurnsFingersIntoTouches) {
    InputSystem input;
    const auto finger = test::fingerEvent;
    push(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    window->pump(input);
    ASSERT_EQ(input.next().touches.size(), 2u);
    // SDL's finger ids can be any number; touches get small ids in the order the fingers landed,
    // so 9001 becomes 0 and 42 becomes 1.
    EXPECT_EQ(input.next().touches[0].id, 0);
    EXPECT_EQ(input.next().touches[0].position, vec2(320, 100));  // normalised to pixels
    EXPECT_EQ(input.next().touches[1].id, 1);

    input.input();
    push(finger(SDL_FINGERMOTION, 42, 0.2f, 0.1f));
    // The lift carries its own position, 0.5 * 400 = 200, which replaces the 100 from the landing.
    // Touches keep their places in the list although finger 42's event came first.
    push(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    window->pump(input);
    EXPECT_EQ(input.next().touches[0].phase, Touch::Phase::Ended);
    EXPECT_EQ(input.next().touches[0].position, vec2(320, 200));
    EXPECT_EQ(input.next().touches[1].phase, Touch::Phase::Moved);
    EXPECT_EQ(input.next().touches[1].position, vec2(128, 40));
}

TEST_F(WindowTest, PumpSaysFalseOnceTheWindowIsClosed) {
    InputSystem input;
    EXPECT_TRUE(window->pump(input));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window->pump(input));
    // The first pump used up the quit event, so the window itself must remember that it was
    // closed.
    EXPECT_FALSE(window->pump(input));
}

TEST_F(WindowTest, F11FlipsFullscreenOncePerPress) {
    InputSystem input;
    ASSERT_FALSE(window->fullscreen());
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    window->pump(input);
    EXPECT_TRUE(window->fullscreen());
    SDL_Event repeat = key(SDL_KEYDOWN, SDL_SCANCODE_F11);
    // SDL marks the key-downs it sends for a held key with a non-zero repeat; flipping on those
    // would make fullscreen flicker while F11 is down.
    repeat.key.repeat = 1;
    push(repeat);
    push(key(SDL_KEYUP, SDL_SCANCODE_F11));
    window->pump(input);
    EXPECT_TRUE(window->fullscreen()) << "neither a repeat nor the release flips it back";
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    window->pump(input);
    EXPECT_FALSE(window->fullscreen());
    // The last press has had no release yet, so the key still counts as held.
    EXPECT_EQ(input.next().keys.count("F11"), 1u) << "F11 is still a key the game may read";
}

// Without a display a window is refused as such, never drawn off screen unseen; a driver named on
// purpose that cannot start is named in the message.
TEST(WindowOpen, IsRefusedAsNoDisplayWithoutOne) {
    struct Case {
        const char* what;
        std::optional<std::string> driver, display;
        std::string error;
    };
    const Case cases[] = {
        {"no driver named, no display", std::nullopt, std::nullopt, ""},
        {"a driver that does not exist", "no-such-display", ":0", "SDL_VIDEODRIVER=no-such-display: no-such-display not available"},
    };
    for (const Case& c : cases) {
        // Set for one round of the loop and then put back. WAYLAND_DISPLAY is cleared in both
        // cases, so that the Wayland session of the machine running the test cannot supply a
        // display.
        hunt::test::EnvVar driver("SDL_VIDEODRIVER", c.driver), display("DISPLAY", c.display),
            wayland("WAYLAND_DISPLAY", std::nullopt);
        // Both outputs start with values that no case expects, so an open() that failed without
        // writing them would be caught.
        std::string error = "unchanged";
        Window::OpenResult result = Window::OpenResult::Opened;
        EXPECT_EQ(Window::open(640, 400, "Hunt", error, &result), nullptr) << c.what;
        EXPECT_EQ(result, Window::OpenResult::NoDisplay) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}
