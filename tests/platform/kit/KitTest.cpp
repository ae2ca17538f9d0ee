#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/Burst.h"
#include "platform/kit/FallPose.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/WeaponPose.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/TestScenes.h"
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

// Walking into an obstacle at an angle: the walker keeps the part of its motion along the
// surface instead of stopping dead, and never enters it. The angle is between the walk and the
// surface met (80° is nearly head on).
struct Slide : Kit, ::testing::WithParamInterface<float> {
    GameObject* walker(vec3 at, vec3 facing) {
        box("Ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject* player = engine->scene().create("Player");
        player->transform().setLocalPosition(at);
        player->transform().setRotation(lookRotation(facing));
        // The player's own capsule, as in the hunt: never an obstacle to itself.
        auto* own = player->addComponent<CapsuleCollider>();
        own->center = {0, 0.9f, 0};
        own->radius = 0.4f;
        own->height = 1.8f;
        player->addComponent<PlayerController>();
        return player;
    }
    void walk(GameObject* player, int n, const std::function<void()>& each) {
        auto* motor = player->getComponent<PlayerController>();
        for (int i = 0; i < n; ++i) {
            motor->move({0, 0, 1});
            engine->frame(1.0 / 60);
            each();
        }
    }
};

TEST_P(Slide, AlongAWall) {
    const float angle = glm::radians(GetParam());
    // The wall's face is the plane z = 2; the walk meets it at the angle, heading +x along it.
    box("Wall", {0, 2, 2.5f}, {100, 4, 1});
    GameObject* player = walker({0, 0, 2 - 0.6f}, {std::cos(angle), 0, std::sin(angle)});
    frames(1);
    const float radius = player->getComponent<PlayerController>()->radius;
    float closest = 10;
    walk(player, 60, [&] { closest = std::min(closest, 2 - player->transform().position().z); });
    const vec3 p = player->transform().position();
    EXPECT_GE(closest, radius) << "never inside the wall";
    EXPECT_LT(2 - p.z, radius + 0.1f) << "against it";
    // A second of walking at 6 units a second, most of it along the wall.
    const float along = 6 * std::cos(angle);
    EXPECT_GT(p.x, along * 0.9f - 0.1f);
    EXPECT_LT(p.x, along * 1.02f);
    EXPECT_NEAR(p.y, 0, 1e-3f);
}

TEST_P(Slide, RoundATree) {
    const float angle = glm::radians(GetParam());
    // A trunk of radius 0.5 at the origin; the walk heads +z, passing its axis a little to the side,
    // so that it meets the bark where the surface lies at the angle to the walk.
    GameObject* tree = engine->scene().create("Tree");
    auto* trunk = tree->addComponent<CapsuleCollider>();
    trunk->center = {0, 3, 0};
    trunk->radius = 0.5f;
    trunk->height = 6;
    const float reach = 0.5f + 0.4f;  // trunk and walker radii
    GameObject* player = walker({reach * std::cos(angle), 0, -3}, {0, 0, 1});
    frames(1);
    float closest = 10;
    walk(player, 120, [&] {
        const vec3 p = player->transform().position();
        closest = std::min(closest, glm::length(vec2(p.x, p.z)));
    });
    EXPECT_GE(closest, reach - 1e-3f) << "never inside the trunk";
    EXPECT_GT(player->transform().position().z, 3.0f) << "past the tree, not stopped at it";
}

INSTANTIATE_TEST_SUITE_P(Incidence, Slide, ::testing::Values(30.0f, 80.0f),
                         [](const ::testing::TestParamInfo<float>& i) { return std::to_string(static_cast<int>(i.param)) + "deg"; });

// Walking up a ramp and back down keeps the feet on it, each frame a small step.
TEST_F(Kit, WalkerFollowsASlopeUpAndDownSmoothly) {
    box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    GameObject* ramp = box("Ramp", {0, 0, 10}, {6, 0.2f, 12});
    ramp->transform().setRotation(glm::angleAxis(glm::radians(-20.0f), vec3(1, 0, 0)));  // rises along +z
    GameObject* player = engine->scene().create("Player");
    auto* motor = player->addComponent<PlayerController>();
    frames(1);
    const float slope = std::tan(glm::radians(20.0f));
    float lastY = 0, biggestStep = 0;
    auto go = [&](float forward, int n) {
        for (int i = 0; i < n; ++i) {
            motor->move({0, 0, forward});
            engine->frame(1.0 / 60);
            const float y = player->transform().position().y;
            biggestStep = std::max(biggestStep, std::abs(y - lastY));
            lastY = y;
            EXPECT_TRUE(motor->grounded()) << "frame " << i;
        }
    };
    go(1, 140);  // 14 units: the ramp rises out of the ground at z = 9.7 and is 1.5 high at 14
    const vec3 top = player->transform().position();
    // On the ramp the feet lie on its surface (the box's top face, 0.1 above its centre line).
    EXPECT_NEAR(top.y, (top.z - 10) * slope + 0.1f / std::cos(glm::radians(20.0f)), 0.05f);
    EXPECT_GT(top.y, 1.2f);
    go(-1, 140);
    EXPECT_NEAR(player->transform().position().y, 0, 1e-3f) << "back down on the ground";
    EXPECT_LT(biggestStep, 6.0f / 60 * slope + 0.02f) << "no jumps or drops on the way";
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

TEST_F(Kit, TheBoltWorksBackAndHomeOncePerCycle) {
    GameObject* rifle = engine->scene().create("Rifle");
    GameObject* bolt = engine->scene().create("Bolt", rifle);
    bolt->transform().setLocalPosition({0, 0.02f, 0.01f});
    auto* pose = rifle->addComponent<WeaponPose>();
    pose->bolt = bolt;
    frames(1);
    pose->cycleBolt();
    float furthest = 0;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        furthest = std::max(furthest, glm::distance(bolt->transform().localPosition(), vec3(0, 0.02f, 0.01f)));
    }
    EXPECT_NEAR(furthest, glm::length(pose->boltTravel), 0.01f) << "all the way back at the middle";
    EXPECT_FALSE(pose->cycling());
    EXPECT_NEAR(glm::distance(bolt->transform().localPosition(), vec3(0, 0.02f, 0.01f)), 0, 1e-4f) << "home again";
}

// A shot's kick turns the view up at once and settles back to the aim; the aim is untouched.
TEST_F(Kit, AKickTiltsTheViewUpAndSettlesBack) {
    GameObject* player = engine->scene().create("Player");
    GameObject* head = engine->scene().create("Head", player);
    auto* walker = player->addComponent<PlayerController>();
    walker->pitchPivot = head;
    frames(1);
    walker->kick(2);
    const float up = glm::degrees(std::asin(head->transform().forward().y));
    EXPECT_NEAR(up, 2, 1e-3f);
    frames(60);
    EXPECT_LT(std::abs(glm::degrees(std::asin(head->transform().forward().y))), 0.01f);
    EXPECT_EQ(walker->pitch(), 0);
}

// A burst shows its parts for visibleTime, growing, then hides them; its object stays.
TEST_F(Kit, ABurstShowsForItsVisibleTimeGrowingThenHidesItsParts) {
    frames(1);
    GameObject* flash = engine->scene().create("Flash");
    GameObject* part = engine->scene().create("Part", flash);
    auto* burst = flash->addComponent<Burst>();
    burst->visibleTime = 0.05f;
    burst->growth = 2;
    int shown = 0;
    float lastScale = 1;
    for (int i = 0; i < 10; ++i) {
        if (part->activeSelf()) {
            ++shown;
            EXPECT_GE(flash->transform().localScale().x, lastScale);
            lastScale = flash->transform().localScale().x;
        }
        frames(1);
    }
    EXPECT_EQ(shown, 3) << "the frame it is made in and two more: 0.05 s";
    EXPECT_FALSE(burst->showing());
    EXPECT_GT(lastScale, 1.3f);
    EXPECT_TRUE(flash->ref().alive());
}

// A dead body falls from standing into the pose it lies in, from the moment it is made.
TEST_F(Kit, AFallPoseStartsStandingAndEndsLying) {
    frames(1);
    GameObject* body = engine->scene().create("Body");
    GameObject* model = engine->scene().create("Model", body);
    model->transform().setLocalPosition({1.3f, 0.38f, 0});
    model->transform().setLocalRotation(eulerToQuat({0, 0, 90}));
    auto* fall = model->addComponent<FallPose>();  // woken at once, as content wakes it once built
    EXPECT_NEAR(glm::length(model->transform().localPosition()), 0, 1e-5f) << "standing where the animal stood";
    EXPECT_NEAR(model->transform().up().y, 1, 1e-5f);
    float lastTilt = 0;
    for (int i = 0; i < 36; ++i) {
        frames(1);
        const float tilt = 1 - model->transform().up().y;
        EXPECT_GE(tilt, lastTilt - 1e-5f) << "frame " << i;
        lastTilt = tilt;
    }
    EXPECT_EQ(fall->progress(), 1);
    EXPECT_NEAR(glm::distance(model->transform().localPosition(), vec3(1.3f, 0.38f, 0)), 0, 1e-4f);
    EXPECT_NEAR(model->transform().up().y, 0, 1e-4f) << "on its side";
}

// A shot that stops on a collider leaves the impact of the struck collider's surface (whether the
// collider is on the top object or a part of it) at the point, facing out of the surface; no
// surface, no impact.
TEST_F(Kit, AShotLeavesTheImpactOfTheSurfaceItStrikes) {
    TestScenes scenes;
    std::vector<std::pair<std::string, vec3>> made;
    for (const char* kind : {"ground", "wood", "rock", "sand", "snow"})
        scenes.addTemplate(std::string("Impact_") + kind, [&made, kind](Engine& e) {
            GameObject* o = e.scene().create(std::string("Impact_") + kind);
            made.emplace_back(kind, vec3(0));
            return o;
        });
    scenes.install(*engine);
    struct Case {
        const char* kind;  // "" for an object without a surface
        bool onParent;
    };
    for (const Case c : {Case{"ground", false}, Case{"wood", true}, Case{"rock", false}, Case{"sand", false},
                         Case{"snow", true}, Case{"", false}}) {
        SCOPED_TRACE(*c.kind ? c.kind : "no surface");
        made.clear();
        GameObject* top = engine->scene().create("Struck");
        GameObject* wall = c.onParent ? engine->scene().create("Part", top) : top;
        wall->transform().setPosition({0, 1, 10});
        auto* box = wall->addComponent<BoxCollider>();
        box->size = {4, 4, 1};
        box->surface = c.kind;
        GameObject* shot = engine->scene().create("Shot");
        shot->transform().setLocalPosition({0, 1, 0});
        auto* p = shot->addComponent<Projectile>();
        p->useGravity = false;
        p->impactPrefix = "Impact_";
        frames(6);
        if (!*c.kind) {
            EXPECT_TRUE(made.empty());
        } else {
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0].first, c.kind);
            GameObject* puff = engine->scene().find(std::string("Impact_") + c.kind);
            ASSERT_NE(puff, nullptr);
            EXPECT_NEAR(glm::distance(puff->transform().position(), vec3(0, 1, 9.5f)), 0, 1e-3f) << "on the struck face";
            EXPECT_NEAR(puff->transform().forward().z, -1, 1e-3f) << "facing out of it, back toward the shooter";
            GameObject::destroy(puff);
        }
        GameObject::destroy(top);
        frames(1);
    }
}

}  // namespace
}  // namespace hunt::test
