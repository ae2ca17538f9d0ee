#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/GameTypes.h"
#include "hunt/DeathStag.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/Health.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "support/TestScenes.h"

namespace hunt::test {
namespace {

// A stag shaped like the templates (body box and zone on the root with the marker and health,
// head sphere and zone on a child) and shots flying at it along the Z axis.
struct HitZones : ::testing::Test, EventSink {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
    TestScenes scenes;
    GameObject* stag = nullptr;
    ObjectRef stagRef;  // reads gone once the stag is removed (and freed at the flush)
    Health* health = nullptr;
    DeathStag* marker = nullptr;
    std::map<std::string, int> spawns;
    int plays = 0;

    void event(std::string_view name, std::span<const EventField> f) override {
        if (name == "spawn") ++spawns[std::get<std::string>(f[0].value)];
        if (name == "audio") ++plays;
    }
    void SetUp() override {
        registerGameTypes();
        engine = std::make_unique<Engine>();
        engine->addSink(this);
        engine->addSystem(std::make_unique<PhysicsSystem>());
        prefs = PrefsStore::openInMemory();
        PlayerPrefs::bind(prefs.get());
        for (const char* name : {"Dead0", "Dead1", "Dead2"})
            scenes.addTemplate(name, [name](Engine& e) {
                GameObject* o = e.scene().create(name);
                o->addComponent<Rigidbody>()->useGravity = false;
                return o;
            });
        scenes.install(*engine);
    }
    void TearDown() override {
        PlayerPrefs::bind(nullptr);
        engine.reset();
    }

    void buildStag(int hitPoints, bool withHealth = true) {
        stag = engine->scene().create("Stag");
        stagRef = stag->ref();
        stag->setTag("Enemy");
        auto* body = stag->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        marker = stag->addComponent<DeathStag>();
        if (withHealth) {
            health = stag->addComponent<Health>();
            health->hitPoints = hitPoints;
            health->deadBodies = {"Dead0", "Dead1", "Dead2"};
        }
        auto* box = stag->addComponent<BoxCollider>();
        box->center = {0, 1.3f, 0};
        box->size = {0.75f, 0.8f, 1.8f};
        auto* bodyZone = stag->addComponent<Hit_Body>();
        bodyZone->hitSounds = {"hit.wav"};
        GameObject* head = engine->scene().create("Head", stag);
        head->transform().setLocalPosition({0, 1.75f, 1.0f});
        auto* sphere = head->addComponent<SphereCollider>();
        sphere->center = {0, 0, 0.15f};
        sphere->radius = 0.3f;
        head->addComponent<Hit_Head>()->hitSounds = {"hit.wav"};
    }
    // A shot of damage 10 at height y, flying from z = from toward the other side.
    void shoot(float y, float from) {
        GameObject* shot = engine->scene().create("GoodBullet");
        shot->transform().setPosition({0, y, from});
        shot->transform().setRotation(lookRotation(vec3(0, 0, from > 0 ? -1 : 1)));
        auto* p = shot->addComponent<Projectile>();
        p->damage = 10;
        p->useGravity = false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    int deadBodies() { return spawns["Dead0"] + spawns["Dead1"] + spawns["Dead2"]; }
};

TEST_F(HitZones, BodyHitMarksDeathAndTakesTheDamage) {
    buildStag(100);
    frames(1);
    shoot(1.1f, 6);
    frames(3);
    EXPECT_TRUE(marker->Death);
    EXPECT_EQ(health->hitPoints, 90);
    EXPECT_FALSE(stag->removed());
    EXPECT_EQ(deadBodies(), 0);
}

TEST_F(HitZones, HeadHitTakesItsFactorOfTheDamageAndLeavesTheMarkerAlone) {
    buildStag(100);
    frames(1);
    shoot(1.9f, 6);
    frames(3);
    EXPECT_FALSE(marker->Death);
    EXPECT_EQ(health->hitPoints, 100 - Hit_Head::kDamageFactor * 10);
}

TEST_F(HitZones, KillsReplaceTheStagAtOnceByTheirDeadBodyVariant) {
    struct Case {
        float y;
        const char* variants[2];
    };
    for (const Case c : {Case{1.9f, {"Dead2", "Dead2"}}, Case{1.1f, {"Dead0", "Dead1"}}}) {
        SCOPED_TRACE(c.y);
        TearDown();
        spawns.clear();
        SetUp();
        buildStag(c.y > 1.5f ? 25 : 5);
        frames(1);
        shoot(c.y, 6);
        frames(3);
        EXPECT_FALSE(stagRef.alive());
        EXPECT_EQ(GameObject::findWithTag("Enemy"), nullptr);
        EXPECT_EQ(deadBodies(), 1);
        EXPECT_EQ(spawns[c.variants[0]] + (c.variants[0] == c.variants[1] ? 0 : spawns[c.variants[1]]), 1);
    }
}

TEST_F(HitZones, OneShotThroughHeadAndBodyReplacesTheStagOnceInEitherOrder) {
    // From 4 units away one step of 5 units crosses both zones.
    for (float from : {4.0f, -4.0f}) {
        SCOPED_TRACE(from);
        TearDown();
        spawns.clear();
        SetUp();
        buildStag(25);
        frames(1);
        shoot(1.6f, from);
        frames(3);
        EXPECT_FALSE(stagRef.alive());
        EXPECT_EQ(deadBodies(), 1);
        // Head first kills at once (variant 2); body first takes 10, then the head finishes it.
        EXPECT_EQ(spawns["Dead2"], 1);
    }
}

TEST_F(HitZones, ABodyHandlerAfterTheKillStillMarksButDamagesNothing) {
    buildStag(25);
    GameObject* head = stag->transform().find("Head");
    GameObject* shotObject = engine->scene().create("GoodBullet");
    auto* shot = shotObject->addComponent<Projectile>();
    RaycastHit headHit, bodyHit;
    headHit.gameObject = head;
    headHit.point = {0, 1.75f, 1.4f};
    bodyHit.gameObject = stag;
    bodyHit.point = {0, 1.6f, 0.9f};
    head->getComponent<Hit_Head>()->onHit(headHit, *shot);
    const int left = health->hitPoints;
    stag->getComponent<Hit_Body>()->onHit(bodyHit, *shot);
    // Read before the next frame's flush frees the removed stag.
    EXPECT_TRUE(stag->removed());
    EXPECT_TRUE(marker->Death);
    EXPECT_EQ(health->hitPoints, left);
    EXPECT_EQ(spawns["Dead2"], 1);
    EXPECT_EQ(deadBodies(), 1);
}

TEST_F(HitZones, AZoneWhoseRootHasNoHealthStillMarksAndSounds) {
    PlayerPrefs::SetString("SoundOn", "True");
    buildStag(0, false);
    frames(1);
    shoot(1.1f, 6);
    frames(3);
    EXPECT_TRUE(marker->Death);
    EXPECT_EQ(plays, 1);
}

TEST_F(HitZones, HitsAreSilentUnlessSoundOnIsTrue) {
    PlayerPrefs::SetString("SoundOn", "False");
    buildStag(100);
    frames(1);
    shoot(1.6f, 6);
    frames(3);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(health->hitPoints, 100 - 10 - Hit_Head::kDamageFactor * 10);  // through body and head
}

}  // namespace
}  // namespace hunt::test
