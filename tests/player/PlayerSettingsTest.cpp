// The saved settings reach the hunt: the look and scope sensitivity and the inverted look scale
// the player controller's turning, the control size, opacity and left hand lay out the on-screen
// controls, each from the frame after it changed.
#include <gtest/gtest.h>

#include "platform/input/TouchControls.h"
#include "platform/kit/PlayerController.h"
#include "player/GunBehaviour.h"
#include "player/Movement.h"
#include "player/PlayerSettings.h"
#include "platform/render/Camera.h"
#include <glm/trigonometric.hpp>
#include "progress/SavedKeys.h"
#include "support/EngineFixture.h"

namespace hunt::test {
namespace {

struct LookAndLayout : EngineFixture {
    PlayerController* walker = nullptr;
    TouchControls* controls = nullptr;
    GunBehaviour* gun = nullptr;
    PlayerSettings* settings = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        walker = make("Player")->addComponent<PlayerController>();
        controls = make("TouchControls")->addComponent<TouchControls>();
        gun = make("Rifle")->addComponent<GunBehaviour>();
        settings = make("HuntMaster")->addComponent<PlayerSettings>();
        settings->player = walker;
        settings->controls = controls;
        settings->rifle = gun;
    }
    // The pitch one look input of (0, 0.5) gives from level, in degrees.
    float pitchFromHalfUp() {
        settings->update();
        const float before = walker->pitch();
        walker->aim({0, 0.5f});
        return walker->pitch() - before;
    }
};

TEST_F(LookAndLayout, DefaultsLeaveTheContentsTurningAndLayout) {
    settings->update();
    EXPECT_EQ(walker->lookScale, vec2(1, 1));
    EXPECT_EQ(controls->controlScale, 1);
    EXPECT_EQ(controls->opacity, 1);
    EXPECT_FALSE(controls->mirrored);
}

TEST_F(LookAndLayout, SensitivityScopeAndInvertScaleTheTurn) {
    frames();  // a frame's time for aim()
    const float plain = pitchFromHalfUp();
    ASSERT_GT(plain, 0);
    SavedKeys::setSetting(SavedKeys::kLookSensitivity, 50);
    EXPECT_NEAR(pitchFromHalfUp(), plain * 0.5f, 1e-4);
    SavedKeys::setSetting(SavedKeys::kScopeSensitivity, 200);
    EXPECT_NEAR(pitchFromHalfUp(), plain * 0.5f, 1e-4) << "the scope's own factor counts only with the scope up";
    gun->Zooming = true;
    EXPECT_NEAR(pitchFromHalfUp(), plain * 1.0f, 1e-4);
    SavedKeys::setSetting(SavedKeys::kInvertLook, 1);
    EXPECT_NEAR(pitchFromHalfUp(), -plain, 1e-4) << "inverted: pushing up looks down";
    EXPECT_EQ(walker->lookScale, vec2(1, -1));
}

// Gyroscope aim: a reading of 0.5 rad/s turning the device right for one second turns the view
// 28.6 degrees right, times the gyroscope sensitivity, and a third of that through a scope that
// narrows the view from 60 to 20 degrees; nothing while gyroscope aim is off.
TEST_F(LookAndLayout, TheGyroscopeTurnsTheViewByItsOwnTurnSlowerThroughTheScope) {
    auto yawAfterASecond = [&](vec3 rate) {
        const vec3 before = walker->transform().forward();
        input->next().gyroRate = rate;
        frames(60);
        input->next().gyroRate = vec3(0);
        frames();
        const vec3 after = walker->transform().forward();
        return glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
    };
    EXPECT_NEAR(yawAfterASecond({0, -0.5f, 0}), 0, 1e-4) << "off by default";
    SavedKeys::setSetting(SavedKeys::kGyroAim, 1);
    EXPECT_NEAR(yawAfterASecond({0, -0.5f, 0}), 28.648f, 0.01f);
    SavedKeys::setSetting(SavedKeys::kGyroSensitivity, 200);
    EXPECT_NEAR(yawAfterASecond({0, 0.25f, 0}), -28.648f, 0.01f) << "turning left, twice as sensitive";
    SavedKeys::setSetting(SavedKeys::kGyroSensitivity, 100);
    walker->gameObject()->addComponent<Movement>();
    GameObject* eye = make("MainCamera");
    eye->setTag("MainCamera");
    eye->addComponent<Camera>()->fieldOfView = 20;
    EXPECT_NEAR(yawAfterASecond({0, -0.5f, 0}), 28.648f / 3, 0.01f) << "the scope's slower turn";
    const float pitch = walker->pitch();
    input->next().gyroRate = vec3(0.2f, 0, 0);
    frames(30);
    EXPECT_NEAR(walker->pitch() - pitch, 0.2f * 57.29578f * 0.5f / 3, 0.01f) << "tipping the top edge back looks up";
}

TEST_F(LookAndLayout, SizeOpacityAndHandLayOutTheControls) {
    SavedKeys::setSetting(SavedKeys::kControlSize, 130);
    SavedKeys::setSetting(SavedKeys::kControlOpacity, 40);
    SavedKeys::setSetting(SavedKeys::kLeftHanded, 1);
    frames();
    EXPECT_NEAR(controls->controlScale, 1.3f, 1e-6);
    EXPECT_NEAR(controls->opacity, 0.4f, 1e-6);
    EXPECT_TRUE(controls->mirrored);
    SavedKeys::setSetting(SavedKeys::kLeftHanded, 0);
    frames();
    EXPECT_FALSE(controls->mirrored);
}

}  // namespace
}  // namespace hunt::test
