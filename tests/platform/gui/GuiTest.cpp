/*
 * Runs the immediate-mode GUI through whole engine frames and checks what comes out: the draw
 * list, the pass count, the presses and the sound events. The fixture adds the input system, then
 * the GUI system, to a fresh engine. A test puts components in the scene, writes touches into the
 * input's next state and calls frame(), which runs onGUI once per pass. Depths set in one frame
 * order the next, so the tests about overlap play a frame before they look or touch.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"

namespace hunt::test {
namespace {

// A component that draws one picture and one button at a depth, counting its passes and presses.
class Panel : public Behaviour {
public:
    static void reflect(Reflect<Panel>&) {}
    int depth = 0;
    Rect button{100, 100, 200, 100};
    std::string picture = "a.png";
    std::string sound;
    int passes = 0, presses = 0;
    void onGUI() override {
        ++passes;
        Gui::setDepth(depth);
        Gui::drawTexture({0, 0, 50, 50}, picture);
        // The button answers true in a single pass of the frame with the release, so one press
        // counts once although onGUI runs several times.
        if (Gui::button(button, GuiStyle{picture + ".button", "", sound})) ++presses;
    }
};

struct GuiPasses : ::testing::Test {
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    GuiSystem* gui = nullptr;
    void SetUp() override {
        TypeRegistry::instance().add<Panel>("GuiTestPanel");
        engine = std::make_unique<Engine>();
        input = engine->addSystem(std::make_unique<InputSystem>());
        gui = engine->addSystem(std::make_unique<GuiSystem>(*engine));
    }
    Panel* panel(int depth, const char* picture) {
        auto* p = engine->scene().create(picture)->addComponent<Panel>();
        p->depth = depth;
        p->picture = picture;
        return p;
    }
    // A touch with this id is rewritten in place, so Began followed by Ended is one finger
    // changing phase; an unknown id is appended.
    void touch(int id, vec2 at, Touch::Phase phase) {
        auto& list = input->next().touches;
        for (Touch& t : list)
            if (t.id == id) {
                t.position = at;
                t.phase = phase;
                return;
            }
        list.push_back({id, at, phase});
    }
    void frame() { engine->frame(1.0 / 60); }
};

TEST_F(GuiPasses, LargerDepthDrawsUnderAndEachComponentKeepsItsOrder) {
    Panel* top = panel(10, "top");
    Panel* under = panel(100, "under");
    frame();
    frame();  // the depths set in the first frame order the second
    const auto& list = gui->drawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].texture, "under");
    EXPECT_EQ(list[1].texture, "under.button");
    EXPECT_EQ(list[2].texture, "top");
    EXPECT_EQ(list[3].texture, "top.button");
    EXPECT_EQ(list[0].depth, 100);
    EXPECT_EQ(gui->passCount(), 2) << "a layout and a repaint pass without input";
    EXPECT_EQ(top->passes, 4);
    EXPECT_EQ(under->passes, 4);
}

struct Release {
    vec2 down, up;
    int presses;
};
void PrintTo(const Release& c, std::ostream* os) {
    *os << "down at " << c.down.x << ", up at " << c.up.x;
}
struct GuiButtonRelease : GuiPasses, ::testing::WithParamInterface<Release> {};
// Names go by position: a value added to the suite needs its name at the same index here.
std::string releaseName(const ::testing::TestParamInfo<Release>& i) {
    static const char* const names[] = {"DownAndUpInside", "UpOutside", "DownOutside"};
    return names[i.index];
}

TEST_P(GuiButtonRelease, PressesOnReleaseInsideByThePointerThatWentDownOnIt) {
    const Release c = GetParam();
    Panel* p = panel(0, "p");
    frame();
    touch(1, c.down, Touch::Phase::Began);
    frame();
    EXPECT_EQ(gui->passCount(), 3) << "one more pass for the pointer going down";
    EXPECT_EQ(p->presses, 0);
    touch(1, c.up, Touch::Phase::Ended);
    frame();
    EXPECT_EQ(p->presses, c.presses);
    frame();
    EXPECT_EQ(p->presses, c.presses) << "a press is reported once";
}

// The button spans x 100 to 300 and y 100 to 200, so (150, 150) and (160, 160) hit it and (400,
// 400) misses. The last two cases miss with one end each, which shows that both ends must hit.
INSTANTIATE_TEST_SUITE_P(GuiPasses, GuiButtonRelease,
                         ::testing::Values(Release{{150, 150}, {160, 160}, 1}, Release{{150, 150}, {400, 400}, 0},
                                           Release{{400, 400}, {150, 150}, 0}),
                         releaseName);

// Both panels keep the default button rect, so (150, 150) lies on both. The panel at depth 1 must
// win over the one at depth 5, although the latter was created last.
TEST_F(GuiPasses, APointerGoesToTheButtonLyingOnTop) {
    Panel* top = panel(1, "top");
    Panel* under = panel(5, "under");
    frame();
    touch(1, {150, 150}, Touch::Phase::Began);
    frame();
    touch(1, {150, 150}, Touch::Phase::Ended);
    frame();
    EXPECT_EQ(top->presses, 1);
    EXPECT_EQ(under->presses, 0);
}

TEST_F(GuiPasses, APressPlaysItsStylesSoundAsAnEffectInTheNameOfItsComponent) {
    struct Plays : EventSink {
        std::vector<std::pair<std::string, std::string>> heard;  // object, clip
        void event(std::string_view name, std::span<const EventField> fields) override {
            if (name != "audio") return;
            // Relies on the field order of the audio event: the object first and the clip third,
            // both held as strings.
            heard.emplace_back(std::get<std::string>(fields[0].value), std::get<std::string>(fields[2].value));
        }
    } plays;
    engine->addSystem(std::make_unique<AudioSystem>(*engine, ""));
    engine->addSink(&plays);
    bool effects = true;
    // The query reads the local by reference, so flipping the flag later is enough to mute
    // effects. It is set through a static call and would outlive this test, hence the reset at the
    // end.
    AudioSettings::setEffectsQuery([&] { return effects; });
    Panel* p = panel(0, "title");
    p->sound = "click.wav";
    auto press = [&] {
        frame();
        touch(1, {150, 150}, Touch::Phase::Began);
        frame();
        touch(1, {150, 150}, Touch::Phase::Ended);
        frame();
    };
    press();
    ASSERT_EQ(plays.heard.size(), 1u);
    EXPECT_EQ(plays.heard[0], std::make_pair(std::string("title"), std::string("click.wav")));
    effects = false;
    input->next().touches.clear();
    press();
    EXPECT_EQ(p->presses, 2);
    EXPECT_EQ(plays.heard.size(), 1u);
    AudioSettings::setEffectsQuery({});
    engine->removeSink(&plays);
}

TEST_F(GuiPasses, TheMatrixMapsRectanglesToScreenPixels) {
    struct Scaler : Behaviour {
        static void reflect(Reflect<Scaler>&) {}
        void onGUI() override {
            // The scale applies first, then the shift: x = 5 * 2 + 10 = 20, y = 5 * 3 + 20 = 35,
            // width 10 * 2 = 20, height 10 * 3 = 30.
            Gui::setMatrix(glm::scale(glm::translate(glm::mat4(1.0f), vec3(10, 20, 0)), vec3(2, 3, 1)));
            Gui::drawTexture({5, 5, 10, 10}, "x.png");
        }
    };
    TypeRegistry::instance().add<Scaler>("GuiTestScaler");
    engine->scene().create("S")->addComponent<Scaler>();
    frame();
    ASSERT_EQ(gui->drawList().size(), 1u);
    EXPECT_EQ(gui->drawList()[0].rect, (Rect{20, 35, 20, 30}));
}

}  // namespace
}  // namespace hunt::test
