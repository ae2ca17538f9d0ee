/*
 * Checks how a finger or the mouse becomes a button press, from the raw input of a frame to the
 * bound handlers. Input goes into the state for the next frame, a frame is run, and the counters
 * show which handlers were called. The parameterised tests run once by touch and once by mouse;
 * the plain ones cover several pointers, handler lists, screen scaling and click sounds. A press
 * takes at least two frames, one with the pointer down and one with it up.
 */
#include "UiFixture.h"

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSystem.h"

using namespace hunt;
using namespace hunt::uitest;

namespace {

enum class Pointer { Touch, Mouse };

struct PressCase {
    const char* what;
    vec2 down, up;  // screen pixels at 1280 by 800 (the reference layout itself)
    int presses;
};

// Meant for a button over 100..300 by 100..150. The left and top edges belong to it, the right
// edge does not: x 100 and 299.5 hit, x 300 misses.
const PressCase kPressCases[] = {
    {"down and up inside", {150, 120}, {160, 130}, 1},
    {"down inside, up outside", {150, 120}, {400, 120}, 0},
    {"down outside, up inside", {400, 120}, {150, 120}, 0},
    {"down and up outside", {10, 10}, {12, 12}, 0},
    {"down at the top-left corner, up at the last pixel", {100, 100}, {299.5f, 149.5f}, 1},
    {"up just past the right edge", {150, 120}, {300, 120}, 0},
};

struct UiPress : UiFixture, ::testing::WithParamInterface<Pointer> {
    void press(vec2 down, vec2 up) {
        if (GetParam() == Pointer::Touch)
            tap(down, up);
        else
            click(down, up);
    }
};

}  // namespace

TEST_P(UiPress, PressNeedsDownAndUpInsideTheButton) {
    UIButton* b = button("Play", Rect{100, 100, 200, 50});
    // A running total, as the counter is not cleared between rows. A row that should not press
    // must leave it unchanged.
    size_t expected = 0;
    for (const PressCase& c : kPressCases) {
        press(c.down, c.up);
        expected += c.presses;
        EXPECT_EQ(counter->calls.size(), expected) << c.what;
        // Nothing more happens on the frames after the release.
        frame();
        EXPECT_EQ(counter->calls.size(), expected) << c.what << ", a frame later";
    }
    EXPECT_TRUE(b->acceptsPress());
}

TEST_P(UiPress, ButtonsThatCannotTakeAPressIgnoreIt) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*disable)(UIButton&);
    };
    const Case cases[] = {
        {"object inactive", [](UIButton& b) { b.gameObject()->setActive(false); }},
        {"parent inactive", [](UIButton& b) { b.transform().parent()->setActive(false); }},
        {"isEnabled false", [](UIButton& b) { b.isEnabled = false; }},
        {"component disabled", [](UIButton& b) { b.enabled = false; }},
    };
    for (const Case& c : cases) {
        GameObject* panel = engine.scene().create(std::string("Panel ") + c.what);
        // The button is given a parent so that the "parent inactive" case has something to switch
        // off.
        UIButton* b = button("Button", Rect{100, 100, 200, 50}, 0, panel);
        c.disable(*b);
        counter->calls.clear();
        press({150, 120}, {150, 120});
        EXPECT_TRUE(counter->calls.empty()) << c.what;
        GameObject::destroy(panel);
    }
}

// Written out frame by frame because press() leaves no room for a change between down and up.
TEST_P(UiPress, ButtonSwitchedOffWhileHeldIsNotPressed) {
    UIButton* b = button("Play", Rect{100, 100, 200, 50});
    if (GetParam() == Pointer::Touch) {
        input->next().touches.push_back(Touch{1, {150, 120}, Touch::Phase::Began});
    } else {
        input->next().mouseButtons.insert(0);
        input->next().mousePosition = {150, 120};
    }
    frame();
    b->gameObject()->setActive(false);
    frame();
    // The button is on again before the release and the pointer has not moved, so only the frame
    // spent inactive can have cancelled the press.
    b->gameObject()->setActive(true);
    if (GetParam() == Pointer::Touch)
        input->next().touches[0].phase = Touch::Phase::Ended;
    else
        input->next().mouseButtons.erase(0);
    frame();
    EXPECT_TRUE(counter->calls.empty());
}

TEST_P(UiPress, OverlappingButtonsGoToTheLargestDepthThenTheLatest) {
    auto* a = engine.scene().create("Counter A")->addComponent<ClickCounter>();
    auto* b = engine.scene().create("Counter B")->addComponent<ClickCounter>();
    // button() binds every button to the one shared counter. A counter for each button shows which
    // of the two took the press.
    auto bindTo = [](UIButton* button, ClickCounter* c) {
        button->onClick = {HandlerLink{c->gameObject()->ref(), "UiTestClickCounter", "Hit"}};
    };
    // Created in this order: the deeper one first, so creation order alone would pick the other.
    UIButton* top = button("Top", Rect{100, 100, 200, 200}, 5);
    UIButton* under = button("Under", Rect{150, 150, 200, 200}, 1);
    bindTo(top, a);
    bindTo(under, b);

    // The rects overlap over 150..300 on both axes. 200 lies there, while 320 lies only in Under,
    // which reaches to 350.
    press({200, 200}, {200, 200});  // inside both
    EXPECT_EQ(a->calls.size(), 1u);
    EXPECT_EQ(b->calls.size(), 0u);

    press({320, 320}, {320, 320});  // inside the lower one only
    EXPECT_EQ(b->calls.size(), 1u);

    // The one on top that cannot take the press does not shadow the one below.
    top->isEnabled = false;
    press({200, 200}, {200, 200});
    EXPECT_EQ(a->calls.size(), 1u);
    EXPECT_EQ(b->calls.size(), 2u);

    // Equal depth: the later created wins.
    top->isEnabled = true;
    // Both are now at depth 1, and Under was created second.
    top->depth = under->depth;
    press({200, 200}, {200, 200});
    EXPECT_EQ(a->calls.size(), 1u);
    EXPECT_EQ(b->calls.size(), 3u);
}

// The name function ends the test names in Touch or Mouse; without it they would end in an index.
INSTANTIATE_TEST_SUITE_P(Ui, UiPress, ::testing::Values(Pointer::Touch, Pointer::Mouse),
                         [](const auto& info) { return info.param == Pointer::Touch ? "Touch" : "Mouse"; });

TEST_F(UiFixture, UiMouseReportedAlsoAsTouchPressesOnce) {
    // The window reports the left mouse button twice: as the mouse and as touch -1.
    button("Play", Rect{100, 100, 200, 50});
    input->next().mouseButtons.insert(0);
    input->next().mousePosition = {150, 120};
    input->next().touches.push_back(Touch{-1, {150, 120}, Touch::Phase::Began});
    frame();
    input->next().mouseButtons.erase(0);
    input->next().touches[0].phase = Touch::Phase::Ended;
    frame();
    // One more frame, so that a second press arriving late would be counted too.
    frame();
    EXPECT_EQ(counter->calls.size(), 1u);
}

TEST_F(UiFixture, UiTwoFingersPressTwoButtonsAtOnce) {
    auto* other = engine.scene().create("Other counter")->addComponent<ClickCounter>();
    button("Left", Rect{0, 0, 100, 100});
    UIButton* right = button("Right", Rect{500, 0, 100, 100});
    right->onClick = {HandlerLink{other->gameObject()->ref(), "UiTestClickCounter", "Hit"}};
    // Finger 1 goes down on Left, finger 2 on Right; finger 2 comes up outside, finger 1 inside.
    input->next().touches = {Touch{1, {50, 50}, Touch::Phase::Began}, Touch{2, {550, 50}, Touch::Phase::Began}};
    frame();
    // Finger 2 lets go first while finger 1 still holds Left. Its release must neither press
    // Right, which ends at x 600, nor end the press of finger 1.
    input->next().touches[1] = Touch{2, {900, 50}, Touch::Phase::Ended};
    frame();
    EXPECT_TRUE(other->calls.empty());
    input->next().touches[0] = Touch{1, {60, 60}, Touch::Phase::Ended};
    frame();
    EXPECT_EQ(counter->calls.size(), 1u);
    EXPECT_TRUE(other->calls.empty());
}

TEST_F(UiFixture, UiPressCallsEveryBoundHandlerInOrder) {
    LogLines log;
    engine.addSink(&log);
    GameObject* gone = engine.scene().create("Gone");
    gone->addComponent<ClickCounter>();
    UIButton* b = button("Play", Rect{100, 100, 200, 50});
    // Five links, of which the first and last work. The three between fail in different ways: a
    // destroyed object, an unknown handler, and a component the object lacks. Each logs one line
    // and the list goes on, which gives two calls and three lines in list order.
    b->onClick = {link("Hit"), HandlerLink{gone->ref(), "UiTestClickCounter", "Hit"}, link("Nope"),
                  HandlerLink{counter->gameObject()->ref(), "UIWidget", "Hit"}, link("Other")};
    GameObject::destroy(gone);
    // The first handler empties the button's list: the press still runs the list it started with.
    counter->clearOnHit = b;

    tap({150, 120}, {150, 120});

    EXPECT_EQ(counter->calls, (std::vector<std::string>{"Hit", "Other"}));
    // Stops the test here on a wrong count, since the checks below index the lines.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("'Play'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("gone"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("no handler Nope"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("'Counter' has no UIWidget"), std::string::npos) << log.lines[2];
    engine.removeSink(&log);
}

TEST_F(UiFixture, UiPressesMapScreenPixelsToTheReferenceLayout) {
    struct Case {
        int width, height;
        vec2 inside, outside;  // screen pixels
    };
    // The button covers 100..300 by 100..150 of the 1280 by 800 layout.
    const Case cases[] = {
        {2560, 1600, {250, 210}, {650, 210}},  // doubled: 200..600 by 200..300
        {640, 400, {60, 60}, {160, 60}},       // halved: 50..150 by 50..75
        {1920, 800, {400, 120}, {120, 120}},   // stretched across only: 150..450
    };
    button("Play", Rect{100, 100, 200, 50});
    size_t expected = 0;
    for (const Case& c : cases) {
        // The same button serves all sizes; its rect stays in layout units and only the mapping of
        // the pointer changes.
        ui->setScreenSize(c.width, c.height);
        tap(c.inside, c.inside);
        EXPECT_EQ(counter->calls.size(), ++expected) << c.width << "x" << c.height << " inside";
        tap(c.outside, c.outside);
        EXPECT_EQ(counter->calls.size(), expected) << c.width << "x" << c.height << " outside";
    }
}

TEST(UiScreenSize, ComesFromTheEngineConfigUnlessSet) {
    Engine engine(EngineConfig{.screenWidth = 1920, .screenHeight = 1080});
    UiSystem ui(engine);
    EXPECT_EQ(ui.screenSize(), vec2(1920, 1080));
    // Each axis has its own ratio, so the far corner of a 1920 by 1080 screen lands on the far
    // corner of the layout although the shapes differ.
    EXPECT_EQ(ui.toReference({1920, 1080}), vec2(1280, 800));
    ui.setScreenSize(640, 400);
    EXPECT_EQ(ui.screenSize(), vec2(640, 400));
    // 320 * 1280 / 640 = 640 and 100 * 800 / 400 = 200.
    EXPECT_EQ(ui.toReference({320, 100}), vec2(640, 200));
}

namespace {

// Counts the engine's "audio" events by clip.
struct Plays : EventSink {
    std::vector<std::string> clips;
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name != "audio") return;
        for (const auto& f : fields)
            if (f.key == "clip") clips.push_back(std::get<std::string>(f.value));
    }
};

}  // namespace

TEST_F(UiFixture, UiAPressClicksWithItsSoundWhileEffectsAreOn) {
    engine.addSystem(std::make_unique<AudioSystem>(engine, ""));
    Plays plays;
    engine.addSink(&plays);
    bool effects = true;
    // The lambda holds a reference to the local flag, so changing the flag below takes effect
    // without setting the query again.
    AudioSettings::setEffectsQuery([&] { return effects; });
    UIButton* b = button("Play", Rect{100, 100, 200, 50});
    b->clickSound = "click.wav";
    button("Mute", Rect{100, 300, 200, 50});  // no sound of its own

    tap({150, 120}, {150, 120});
    tap({150, 320}, {150, 320});
    // Two presses but one clip: Mute has no clip name and so plays nothing.
    EXPECT_EQ(plays.clips, std::vector<std::string>{"click.wav"});
    effects = false;
    tap({150, 120}, {150, 120});
    EXPECT_EQ(plays.clips.size(), 1u);
    // Three taps reached a handler, two with effects on and one with them off.
    EXPECT_EQ(counter->calls.size(), 3u) << "the handlers run either way";
    // The query refers to a local of this test and is held outside the fixture, so it is cleared
    // before that local goes away. The sink is a local too, while the engine belongs to the
    // fixture and lives longer, so it is taken off as well.
    AudioSettings::setEffectsQuery({});
    engine.removeSink(&plays);
}
