#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/WeaponPose.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainCollider.h"

namespace hunt::test {
namespace {

struct Kit : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        registerGameTypes();
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<PhysicsSystem>());
    }
    GameObject* box(const char* name, vec3 at, vec3 size) {
        GameObject* o = engine->scene().create(name);
        o->transform().setLocalPosition(at);
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
};

TEST_F(Kit, AShotStopsAtTheFirstSolidColliderAndOtherwiseAfterItsLifetime) {
    box("Wall", {0, 1, 30}, {10, 10, 1});
    GameObject* toWall = engine->scene().create("Shot");
    toWall->transform().setLocalPosition({0, 1, 0});
    toWall->addComponent<Projectile>()->useGravity = false;
    GameObject* away = engine->scene().create("Shot");
    away->transform().setLocalPosition({0, 1, 0});
    away->transform().setRotation(lookRotation(vec3(0, 0, -1)));
    auto* flying = away->addComponent<Projectile>();
    flying->lifetime = 0.5f;
    flying->useGravity = false;
    const ObjectRef a = toWall->ref(), b = away->ref();
    frames(12);  // 0.2 s at 250 units per second: well past the wall, not yet past the lifetime
    EXPECT_FALSE(a.alive());
    ASSERT_TRUE(b.alive());
    EXPECT_LT(away->transform().position().z, -40.0f);
    frames(30);
    EXPECT_FALSE(b.alive());
}

// The kit takes "may effects play" from AudioSettings, whoever answers it; it reads no setting itself.
TEST_F(Kit, AShotsSoundIsSwitchedByTheAudioSettingsAnswer) {
    const AudioSettings::EffectsQuery game = AudioSettings::effectsQuery();
    bool effects = true;
    AudioSettings::setEffectsQuery([&effects] { return effects; });
    GameObject* shot = engine->scene().create("Shot");
    auto* sound = shot->addComponent<AudioSource>();
    shot->addComponent<Projectile>()->useGravity = false;
    frames(1);
    EXPECT_TRUE(sound->enabled);
    effects = false;
    frames(1);
    EXPECT_FALSE(sound->enabled) << "followed within a frame";
    effects = true;
    frames(1);
    EXPECT_TRUE(sound->enabled);
    AudioSettings::setEffectsQuery(game);
}

TEST_F(Kit, WalkerStandsOnTheGroundIsStoppedByAWallAndIgnoresInputWhileSwitchedOff) {
    box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    box("Wall", {0, 1, 3}, {10, 4, 0.5f});
    GameObject* player = engine->scene().create("Player");
    player->transform().setLocalPosition({0, 0.3f, 0});
    auto* walker = player->addComponent<PlayerController>();
    auto* input = player->addComponent<PlayerInput>();
    frames(1);
    for (int i = 0; i < 120; ++i) {
        walker->move({0, 0, 1});
        engine->frame(1.0 / 60);
    }
    const vec3 p = player->transform().position();
    EXPECT_NEAR(p.y, 0, 1e-3f) << "on the ground";
    EXPECT_NEAR(p.z, 3 - 0.25f - walker->radius, 0.1f) << "against the wall";
    EXPECT_TRUE(walker->grounded());
    input->enabled = false;
    const quat facing = player->transform().rotation();
    walker->aim({1, 1});
    walker->move({1, 0, 0});
    walker->jump(true);
    frames(10);
    EXPECT_EQ(player->transform().rotation(), facing);
    EXPECT_NEAR(player->transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(walker->grounded());
    input->enabled = true;
    walker->jump(true);
    frames(10);
    EXPECT_GT(player->transform().position().y, 0.3f);
}

// Ground that is level to z = 2 and then rises at a slope, as a terrain.
struct Ramp {
    float degrees;
    bool climbs;
};

struct KitRamp : Kit, ::testing::WithParamInterface<Ramp> {};

TEST_P(KitRamp, WalkerGoesUpSlopesItCanClimbAndIsStoppedBySteeperOnesEvenJumping) {
    GameObject* ground = engine->scene().create("Ground");
    auto* terrain = ground->addComponent<Terrain>();
    Heightfield ramp(3, 161, 20, 40);
    for (int j = 0; j < ramp.rows(); ++j)
        for (int i = 0; i < 3; ++i)
            ramp.setSample(i, j, std::max(0.0f, ramp.point(i, j).z - 2) * std::tan(glm::radians(GetParam().degrees)));
    terrain->size = {20, 40};
    terrain->setHeightfield(ramp);
    ground->addComponent<TerrainCollider>();
    GameObject* player = engine->scene().create("Player");
    auto* walker = player->addComponent<PlayerController>();
    frames(1);
    for (bool jumping : {false, true}) {
        player->transform().setLocalPosition({0, 0, -3});
        frames(2);
        for (int i = 0; i < 150; ++i) {
            walker->move({0, 0, 1});
            walker->jump(jumping);
            engine->frame(1.0 / 60);
        }
        for (int i = 0; i < 60; ++i) engine->frame(1.0 / 60);  // landed
        const vec3 p = player->transform().position();
        EXPECT_NEAR(p.y, terrain->heightAt(p), 0.05f) << "on the ground";
        if (GetParam().climbs)
            EXPECT_GT(p.z, 8.0f) << "up the slope";
        else
            EXPECT_LT(p.y, 0.8f) << (jumping ? "jumping" : "walking") << " gets no way up";
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, KitRamp,
                         ::testing::Values(Ramp{20, true}, Ramp{38, true}, Ramp{55, false}, Ramp{70, false}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.degrees)) + "Degrees"; });

TEST_F(Kit, PitchIsClampedAndTurnsOnlyThePivot) {
    GameObject* player = engine->scene().create("Player");
    GameObject* head = engine->scene().create("Head", player);
    auto* walker = player->addComponent<PlayerController>();
    walker->pitchPivot = head;
    frames(1);
    for (int i = 0; i < 120; ++i) {
        walker->aim({0, 1});
        engine->frame(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(walker->pitch(), walker->maxPitch);
    EXPECT_GT(head->transform().forward().y, 0.9f);
    EXPECT_NEAR(player->transform().forward().y, 0, 1e-5f);
}

TEST_F(Kit, WeaponPoseFollowsTheAnimatorFlagsAndReturnsToRest) {
    GameObject* rifle = engine->scene().create("Rifle");
    rifle->transform().setLocalPosition({0.2f, -0.2f, 0.4f});
    auto* animator = rifle->addComponent<Animator>();
    animator->parameters = {"shoot", "zoom", "walk", "aim", "aimY"};
    auto* pose = rifle->addComponent<WeaponPose>();
    frames(1);
    animator->setBool("shoot", true);
    frames(30);
    EXPECT_NEAR(glm::distance(rifle->transform().localPosition(), vec3(0.2f, -0.2f, 0.4f) + pose->recoil), 0, 1e-3f);
    animator->setBool("shoot", false);
    animator->setBool("zoom", true);
    frames(30);
    EXPECT_NEAR(glm::distance(rifle->transform().localPosition(), vec3(0.2f, -0.2f, 0.4f) + pose->raised), 0, 1e-3f);
    animator->setBool("zoom", false);
    frames(30);
    EXPECT_NEAR(glm::distance(rifle->transform().localPosition(), vec3(0.2f, -0.2f, 0.4f)), 0, 1e-3f);
}

}  // namespace
}  // namespace hunt::test
