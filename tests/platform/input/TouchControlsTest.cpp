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

// A layout on a 2560 by 1600 screen (two pixels per reference unit): a stick bottom left, a look
// area on the right half, a fire button on top of the look area.
struct TouchLayout : ::testing::Test {
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    GameObject* root = nullptr;

    void SetUp() override {
        registerGameTypes();
        EngineConfig config;
        config.screenWidth = 2560;
        config.screenHeight = 1600;
        engine = std::make_unique<Engine>(config);
        input = engine->addSystem(std::make_unique<InputSystem>());
        root = engine->scene().create("TouchControls");
        root->addComponent<TouchControls>();
        engine->scene().create("Stick", root)->addComponent<TouchStick>()->rect = {40, 500, 260, 260};
        engine->scene().create("LookPad", root)->addComponent<TouchLookArea>()->rect = {640, 0, 640, 800};
        auto* fire = engine->scene().create("Fire", root)->addComponent<TouchButton>();
        fire->rect = {1100, 560, 140, 140};
        fire->button = "Fire1";
        engine->frame(1.0 / 60);
    }
    // Pixels on the 2560 by 1600 screen.
    void down(int id, vec2 px) { input->next().touches.push_back({id, px, Touch::Phase::Began}); }
    void moveTo(int id, vec2 px) {
        for (Touch& t : input->next().touches)
            if (t.id == id) t.position = px, t.phase = Touch::Phase::Moved;
    }
    void up(int id) {
        for (Touch& t : input->next().touches)
            if (t.id == id) t.phase = Touch::Phase::Ended;
    }
    void frame() { engine->frame(1.0 / 60); }
};

TEST_F(TouchLayout, SeveralFingersDriveStickLookAndFireAtOnce) {
    // Stick centre (170, 630) → pixels (340, 1260); a finger 65 units right and 65 up is half way.
    down(1, {340 + 130, 1260 - 130});
    down(2, {1800, 400});
    down(3, {2340, 1260});
    frame();
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::getAxis("Vertical"), 0.5f, 1e-4f);
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
    // The look finger moves 4 units right: 4 tenths of full deflection; the stick finger leaves
    // the stick far to the left and keeps it, held to the unit circle.
    moveTo(2, {1808, 400});
    moveTo(1, {0, 1260});
    frame();
    EXPECT_NEAR(Input::getAxis("Mouse X"), 0.4f, 1e-4f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), -1, 1e-4f);
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FALSE(Input::getButtonDown("Fire1"));
    up(3);
    frame();
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
    EXPECT_NEAR(Input::getAxis("Horizontal"), -1, 1e-4f) << "the stick finger is still down";
}

TEST_F(TouchLayout, IdleControlsLeaveTheirNamesToTheDevicesAndAnOffRootReadsIdle) {
    input->next().keys.insert("W");
    input->next().mouseButtons.insert(0);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1);
    EXPECT_TRUE(Input::getButton("Fire1"));
    root->setActive(false);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0);
    EXPECT_FALSE(Input::getButton("Fire1"));
    EXPECT_TRUE(Input::getKey("W")) << "keys themselves are not the controls' business";
    // A name no control carries still comes from the devices.
    input->next().keys.insert("Space");
    frame();
    EXPECT_TRUE(Input::getButton("Jump"));
}

TEST_F(TouchLayout, TheWindowsMouseStaysTheMouseUnlessItIsLetWorkTheControls) {
    // The window reports the left button as touch -1 as well.
    input->next().mouseButtons.insert(0);
    down(-1, {1800, 400});  // on the look pad
    frame();
    EXPECT_TRUE(Input::getButton("Fire1")) << "the click fires";
    up(-1);
    input->next().mouseButtons.clear();
    frame();
    frame();
    root->getComponent<TouchControls>()->mouseAsFinger = true;
    input->next().mouseButtons.insert(0);
    down(-1, {1800, 400});
    frame();
    EXPECT_FALSE(Input::getButton("Fire1")) << "the pad holds the pointer; the fire button is idle";
}

TEST_F(TouchLayout, AFingerOnAControlSpeaksForEveryNameTheLayoutCarries) {
    input->next().keys.insert("W");
    down(1, {1800, 400});  // the look pad only
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0) << "the untouched stick reads idle while the controls are in use";
}

// The controls draw through the immediate-mode GUI, which lends input its painter: their pictures
// at the root's GUI depth, stretched from the reference layout over the screen; a control with no
// picture, or switched off, draws nothing.
TEST_F(TouchLayout, TheControlsPicturesAreDrawnAtTheirDepthOverTheWholeScreen) {
    GuiSystem* gui = engine->addSystem(std::make_unique<GuiSystem>(*engine));
    root->getComponent<TouchControls>()->guiDepth = 30;
    engine->scene().find("Stick")->getComponent<TouchStick>()->texture = "stick.png";
    engine->scene().find("Fire")->getComponent<TouchButton>()->texture = "fire.png";
    auto* jump = engine->scene().create("Jump", root)->addComponent<TouchButton>();
    jump->rect = {980, 650, 100, 100};
    jump->texture = "jump.png";
    jump->enabled = false;
    frame();
    const std::vector<GuiDrawItem>& drawn = gui->drawList();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].texture, "stick.png");
    EXPECT_EQ(drawn[0].rect, (Rect{80, 1000, 520, 520}));
    EXPECT_EQ(drawn[1].texture, "fire.png");
    EXPECT_EQ(drawn[1].rect, (Rect{2200, 1120, 280, 280}));
    for (const GuiDrawItem& d : drawn) EXPECT_EQ(d.depth, 30) << d.texture;
    EXPECT_EQ(input->touchPainter(), nullptr) << "the painter is lent for the passes only";
}

}  // namespace
}  // namespace hunt::test
