/*
 * Checks how look, walk and scope input turn into flags, player motion and camera motion, plus the
 * timed removal of a short-lived object. Flag rules are tested as plain functions over tables,
 * while the rest runs real frames through a rig holding player, camera and two viewpoints. Such a
 * test sets an override on the input system, steps frames, then reads flags or transforms. Axis
 * and button overrides stay until changed or erased, whereas a mouse delta is used up by one
 * frame. A first frame is run before measuring, so that components have started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerController.h"
#include "platform/render/Camera.h"
#include "player/CameraFollow.h"
#include "player/Movement.h"
#include "player/bulletdestry.h"
#include "support/EngineFixture.h"

namespace hunt::test {
namespace {

TEST(MovementFlags, LookFlagsSwitchOnAboveAQuarterAndOffOnlyAtZero) {
    struct Case {
        float input;
        bool before, after;
    };
    // The two ±0.25 rows pin a strict comparison, exact because a float holds 0.25 without
    // rounding. 0.1 appears with both starting states: it keeps a set flag set and a clear flag
    // clear, so between zero and the threshold the previous state decides.
    const Case cases[] = {
        {0.5f, false, true},   {-0.3f, false, true}, {0.26f, false, true}, {0.25f, false, false},
        {0.1f, true, true},    {-0.25f, true, true}, {0.0f, true, false},  {0.1f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " from " << c.before);
        EXPECT_EQ(Movement::lookFlag(c.input, c.before), c.after);
    }
}

TEST(MovementFlags, WalkNeedsMoreThanAQuarterOnEitherAxis) {
    struct Case {
        float x, z;
        bool walk;
    };
    // The axes are judged separately, not by their combined length: (0.25, 0.25) is about 0.35
    // long and still doesn't count as walking. No previous state enters, unlike the look flags.
    for (const Case c : {Case{0.25f, 0.25f, false}, Case{0.26f, 0, true}, Case{0, 0.26f, true}, Case{-0.26f, 0, true},
                         Case{0, -0.26f, true}, Case{-0.25f, -0.25f, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_EQ(Movement::walkFlag(c.x, c.z), c.walk);
    }
}

// A player with its controller and Movement; viewpoints "Cam" and "Look"; a camera that follows.
struct PlayerRig : EngineFixture {
    // Borrowed pointers: the scene owns the objects and their components, so a pointer is no
    // longer usable once its object is destroyed and a frame has run.
    GameObject* player = nullptr;
    Movement* movement = nullptr;
    PlayerController* motor = nullptr;
    GameObject* cam = nullptr;
    GameObject* look = nullptr;
    CameraFollow* follow = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        player = make("Player", "Player");
        motor = player->addComponent<PlayerController>();
        movement = player->addComponent<Movement>();
        cam = make("Cam");
        cam->transform().setLocalPosition({0, 1.6f, 0});
        look = make("Look");
        look->transform().setLocalPosition({0, 1.5f, 0.5f});
        // Facing +X, unlike Cam, lets the glide test tell that the camera takes over the
        // viewpoint's rotation as well as its position.
        look->transform().setRotation(lookRotation(vec3(1, 0, 0)));
        GameObject* camera = make("MainCamera");
        // Starting exactly at Cam leaves no initial glide, so the distance covered after a scope
        // press can be measured from Cam.
        camera->transform().setLocalPosition(cam->transform().localPosition());
        follow = camera->addComponent<CameraFollow>();
    }
};

TEST_F(PlayerRig, MovementRelaysTheControlsAndKeepsItsFlags) {
    frames(1);
    input->next().axisOverrides["Mouse X"] = 0.5f;
    input->next().axisOverrides["Vertical"] = 1;
    frames(1);
    EXPECT_FLOAT_EQ(movement->xAsix, 0.5f);
    EXPECT_TRUE(movement->aim);
    EXPECT_TRUE(movement->Walk);
    input->next().axisOverrides["Mouse X"] = 0.1f;
    input->next().axisOverrides["Vertical"] = 0;
    frames(1);
    EXPECT_TRUE(movement->aim) << "0.1 keeps the flag";
    EXPECT_FALSE(movement->Walk);
    input->next().axisOverrides.erase("Mouse X");
    frames(1);
    EXPECT_FALSE(movement->aim);
    // The look input turned the player (yaw to the right: forward gains +X).
    EXPECT_GT(player->transform().forward().x, 0.0f);
}

// Degrees the player has turned to the right from facing +z.
float yawOf(const GameObject* o) {
    const vec3 f = o->transform().forward();
    // The result lies within ±180 degrees, so subtracting two yaws is right only while the turn
    // doesn't cross that seam. The largest flick here, 300 pixels, turns 60 degrees.
    return glm::degrees(std::atan2(f.x, f.z));
}

// Mouse motion as the window (or a script's "mouse" line) brings it: pixels per frame, for some
// frames, at a frame rate. Every pixel turns lookSpeed / 600 degrees, however many come at once.
struct Flick {
    float pixelsPerFrame;
    int frames;
    double fps;
};

struct MouseLook : PlayerRig, ::testing::WithParamInterface<Flick> {};

TEST_P(MouseLook, EveryPixelTurnsTheViewAlike) {
    const Flick f = GetParam();
    frames(1);
    const float before = yawOf(player);
    for (int i = 0; i < f.frames; ++i) {
        input->next().mouseDelta = vec2(f.pixelsPerFrame, 0);
        // Steps the engine directly because the frame length varies by case. Two frames of 150
        // pixels at 30 fps must turn as far as one of 300 at 60, so the turn can't depend on frame
        // time.
        engine->frame(1.0 / f.fps);
    }
    const float pixels = f.pixelsPerFrame * static_cast<float>(f.frames);
    EXPECT_NEAR(yawOf(player) - before, pixels * motor->lookSpeed / 600, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Flicks, MouseLook,
                         ::testing::Values(Flick{10, 1, 60}, Flick{100, 1, 60}, Flick{300, 1, 60},  // one frame
                                           Flick{10, 30, 60},                                       // 300 slowly
                                           Flick{150, 2, 30}, Flick{-60, 5, 144}),                  // other frame rates
                         [](const ::testing::TestParamInfo<Flick>& i) {
                             // Test names may not contain a minus sign or a decimal point, so the
                             // sign becomes a word and the numbers are cut to integers. Cases must
                             // still differ in the resulting name.
                             const Flick& f = i.param;
                             return (f.pixelsPerFrame < 0 ? "left" : "right") + std::to_string(static_cast<int>(std::abs(f.pixelsPerFrame))) +
                                    "px" + std::to_string(f.frames) + "frames" + std::to_string(static_cast<int>(f.fps)) + "fps";
                         });

// Through the scope (the main camera at 20° of 60) mouse and touch alike turn a third as far.
TEST_F(PlayerRig, TheScopeSlowsTheLookByTheZoom) {
    GameObject* view = engine->scene().find("MainCamera");
    view->setTag("MainCamera");
    auto* camera = view->addComponent<Camera>();
    frames(1);
    auto turnOf = [&](float fieldOfView, bool mouse) {
        camera->fieldOfView = fieldOfView;
        const float before = yawOf(player);
        if (mouse)
            input->next().mouseDelta = vec2(30, 0);
        else
            input->next().axisOverrides["Mouse X"] = 1;  // the touch pad's full deflection
        frames(1);
        // Without this the axis would stay deflected into later frames; for the mouse there is
        // nothing to erase.
        input->next().axisOverrides.erase("Mouse X");
        return yawOf(player) - before;
    };
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        const float wide = turnOf(60, mouse);
        // These figures are fixed, not read from the controller, and hold for a lookSpeed of 120:
        // 30 pixels × 120 / 600 = 6 degrees, and full deflection for a sixtieth of a second gives
        // 2. Changing lookSpeed means changing them.
        EXPECT_NEAR(wide, mouse ? 6.0f : 2.0f, 1e-3f);
        EXPECT_NEAR(turnOf(20, mouse), wide / 3, 1e-3f);
        EXPECT_NEAR(turnOf(40, mouse), wide * 2 / 3, 1e-3f);
    }
}

TEST_F(PlayerRig, ForwardInputWalksAlongTheFacing) {
    // Turned away from +Z first, so that walking along the world axis instead of the facing would
    // show up in z.
    player->transform().setRotation(lookRotation(vec3(1, 0, 0)));
    frames(1);
    input->next().axisOverrides["Vertical"] = 1;
    frames(60);
    const vec3 p = player->transform().position();
    EXPECT_NEAR(p.x, motor->walkSpeed, 0.3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(PlayerRig, CameraGlidesToLookAndBackOnEachScopePress) {
    frames(1);
    input->next().buttonOverrides["Fire3"] = true;
    frames(1);
    input->next().buttonOverrides["Fire3"] = false;
    EXPECT_TRUE(follow->aim);
    // One frame covers a sixth of the way.
    const vec3 after1 = follow->transform().position();
    // Cam and Look are about 0.51 apart, so about 0.425 must remain after the first frame.
    EXPECT_NEAR(glm::distance(after1, look->transform().position()), glm::distance(cam->transform().position(), look->transform().position()) * (1 - 10.0f / 60), 1e-3f);
    frames(120);
    EXPECT_NEAR(glm::distance(follow->transform().position(), look->transform().position()), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(follow->transform().forward(), vec3(1, 0, 0)), 1, 1e-3f);
    input->next().buttonOverrides["Fire3"] = true;
    frames(1);
    input->next().buttonOverrides["Fire3"] = false;
    frames(120);
    EXPECT_FALSE(follow->aim);
    EXPECT_NEAR(glm::distance(follow->transform().position(), cam->transform().position()), 0, 1e-3f);
}

TEST_F(PlayerRig, WithoutALookObjectTheContentViewpointServes) {
    GameObject* other = engine->scene().create("Scope");
    other->transform().setLocalPosition({3, 1, 0});
    follow->LookAtPos = other;
    // Removed before the first frame, so that no object named Look is left to take the place of
    // the assigned viewpoint.
    GameObject::destroy(look);
    frames(1);
    EXPECT_EQ(follow->LookAtPos.get(), other);
}

TEST(Bulletdestry, RemovesItsObjectOneSecondAfterItsFirstFrame) {
    registerGameTypes();
    Engine engine;
    engine.frame(1.0 / 60);
    GameObject* flash = engine.scene().create("Muzzle");
    flash->addComponent<bulletdestry>();
    // The raw pointer can't be asked about an object that has been freed; the reference can.
    const ObjectRef ref = flash->ref();
    // Its first frame is at t = 1/60; it goes in the first frame at or after t = 1 + 1/60.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    // The loop's last frame is at t = 60/60, one frame short of the limit; the next, at 61/60,
    // reaches it.
    EXPECT_TRUE(ref.alive());
    engine.frame(1.0 / 60);
    EXPECT_FALSE(ref.alive());
}

}  // namespace
}  // namespace hunt::test
