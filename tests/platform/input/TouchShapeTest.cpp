// Round on-screen controls at four landscape screen shapes: drawn round (as wide as high in
// pixels), as far from their side edge as the height scale makes it, answering a finger at their
// drawn centre; a look area still stretches over its share of the screen.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchLookArea.h"
#include "platform/input/TouchStick.h"

namespace hunt::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

// An engine of the shape's screen with a TouchControls root: (a look pad,) a stick bottom left and
// a fire button bottom right, both round.
struct TouchShape : ::testing::TestWithParam<Shape> {
    std::unique_ptr<Engine> engine_;
    InputSystem* input = nullptr;
    GuiSystem* gui = nullptr;
    TouchControls* controls = nullptr;
    TouchStick* stick = nullptr;
    TouchButton* fire = nullptr;

    void build(const Shape& shape, bool withLookPad) {
        registerGameTypes();
        EngineConfig config;
        config.screenWidth = shape.width;
        config.screenHeight = shape.height;
        engine_ = std::make_unique<Engine>(config);
        Engine& engine = *engine_;
        input = engine.addSystem(std::make_unique<InputSystem>());
        gui = engine.addSystem(std::make_unique<GuiSystem>(engine));
        GameObject* root = engine.scene().create("TouchControls");
        controls = root->addComponent<TouchControls>();
        if (withLookPad) {
            auto* look = engine.scene().create("Look", root)->addComponent<TouchLookArea>();
            look->rect = {640, 110, 640, 690};
            look->texture = "look.png";
        }
        stick = engine.scene().create("Stick", root)->addComponent<TouchStick>();
        stick->rect = {40, 520, 240, 240};
        stick->texture = "stick.png";
        stick->keepShape = true;
        fire = engine.scene().create("Fire", root)->addComponent<TouchButton>();
        fire->rect = {1110, 600, 140, 140};
        fire->texture = "fire.png";
        fire->button = "Fire1";
        fire->keepShape = true;
    }
};

TEST_P(TouchShape, RoundControlsStayRoundByTheirEdgeAndAnswerWhereTheyAreDrawn) {
    const Shape shape = GetParam();
    build(shape, true);
    Engine& engine = *engine_;
    engine.frame(1.0 / 60);

    const float s = shape.height / 800.0f;  // pixels per reference unit down
    const std::vector<GuiDrawItem>& drawn = gui->drawList();
    ASSERT_EQ(drawn.size(), 3u);
    const Rect& lookAt = drawn[0].rect;  // listed first, so the controls lie over it
    const Rect& stickAt = drawn[1].rect;
    const Rect& fireAt = drawn[2].rect;
    EXPECT_NEAR(stickAt.width, stickAt.height, 1e-3) << "the stick is round";
    EXPECT_NEAR(fireAt.width, fireAt.height, 1e-3) << "the fire button is round";
    EXPECT_NEAR(fireAt.height, 140 * s, 1e-3);
    EXPECT_NEAR(stickAt.x, 40 * s, 1e-3) << "the stick keeps its distance to the left edge";
    EXPECT_NEAR(shape.width - (fireAt.x + fireAt.width), 30 * s, 1e-3) << "the button keeps its distance to the right edge";
    EXPECT_NEAR(fireAt.y, 600 * s, 1e-3);
    EXPECT_NEAR(lookAt.x, shape.width / 2.0f, 1e-3) << "the look area still covers the right half";
    EXPECT_NEAR(lookAt.width, shape.width / 2.0f, 1e-3);

    // A finger at the fire button's drawn centre fires; one at the stick's drawn centre, moved a
    // quarter of the stick's drawn width right, pushes it half way right.
    const vec2 fireCentre(fireAt.x + fireAt.width / 2, fireAt.y + fireAt.height / 2);
    const vec2 stickCentre(stickAt.x + stickAt.width / 2, stickAt.y + stickAt.height / 2);
    input->next().touches.push_back({1, fireCentre, Touch::Phase::Began});
    input->next().touches.push_back({2, stickCentre + vec2(stickAt.width / 4, 0), Touch::Phase::Began});
    engine.frame(1.0 / 60);
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-3f);
    EXPECT_NEAR(Input::getAxis("Vertical"), 0, 1e-3f);
    // Just outside the drawn button (left of it), no press.
    input->next().touches.clear();
    engine.frame(1.0 / 60);
    input->next().touches.push_back({3, vec2(fireAt.x - 4, fireCentre.y), Touch::Phase::Began});
    engine.frame(1.0 / 60);
    EXPECT_FALSE(Input::getButton("Fire1"));
}

// A left-handed, larger, half-transparent layout: the pictures are drawn where the mirrored rects
// lie, at the root's opacity; a finger there works them, and the stick still reads right as right.
TEST_P(TouchShape, AMirroredScaledLayoutIsDrawnAndAnsweredWhereItLies) {
    const Shape shape = GetParam();
    build(shape, false);
    Engine& engine = *engine_;
    controls->mirrored = true;
    controls->controlScale = 1.3f;
    controls->opacity = 0.4f;
    engine.frame(1.0 / 60);

    const float px = shape.width / 1280.0f, py = shape.height / 800.0f;
    const std::vector<GuiDrawItem>& drawn = gui->drawList();
    ASSERT_EQ(drawn.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const TouchControl& c = i == 0 ? static_cast<const TouchControl&>(*stick) : *fire;
        const Rect at = c.placed(controls->layout());
        EXPECT_NEAR(drawn[i].rect.x, at.x * px, 1e-2);
        EXPECT_NEAR(drawn[i].rect.width, at.width * px, 1e-2);
        EXPECT_NEAR(drawn[i].rect.height, at.height * py, 1e-2);
        EXPECT_NEAR(drawn[i].alpha, 0.4f, 1e-6);
    }
    const Rect& stickAt = drawn[0].rect;
    const Rect& fireAt = drawn[1].rect;
    EXPECT_GT(stickAt.x, shape.width / 2.0f) << "the stick moved to the right";
    EXPECT_LT(fireAt.x + fireAt.width, shape.width / 2.0f) << "the fire button moved to the left";
    EXPECT_NEAR(fireAt.height, 140 * 1.3f * py, 1e-2) << "grown by the control size";
    EXPECT_NEAR(stickAt.width, stickAt.height, 1e-2) << "still round";

    const vec2 fireCentre(fireAt.x + fireAt.width / 2, fireAt.y + fireAt.height / 2);
    const vec2 stickCentre(stickAt.x + stickAt.width / 2, stickAt.y + stickAt.height / 2);
    input->next().touches.push_back({1, fireCentre, Touch::Phase::Began});
    input->next().touches.push_back({2, stickCentre + vec2(stickAt.width / 4, 0), Touch::Phase::Began});
    engine.frame(1.0 / 60);
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-3f) << "a finger right of the centre pushes right";
}

INSTANTIATE_TEST_SUITE_P(Landscape, TouchShape,
                         ::testing::Values(Shape{"16x9", 1920, 1080}, Shape{"20x9", 2400, 1080}, Shape{"4x3", 1024, 768},
                                           Shape{"16x10", 1280, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hunt::test
