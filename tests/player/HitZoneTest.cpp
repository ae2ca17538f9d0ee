#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "hunt/DeathStag.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/Health.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "support/EngineFixture.h"

namespace hunt::test {
namespace {

// Where a shot along the Z axis goes through the stag: the body box only, the head sphere only,
// or both (where the head sphere dips below the top of the box).
enum class Aim { Body, Head, Both };

// A shipped stag at the origin, facing +Z, and shipped bullets flying at it along the Z axis at
// heights read from its own colliders.
struct HitZones : EngineFixture {
    GameObject* stag = nullptr;
    GameObject* head = nullptr;
    ObjectRef stagRef;  // reads gone once the stag is removed (and freed at the flush)
    Health* health = nullptr;
    DeathStag* marker = nullptr;
    std::vector<std::string> deadBodyTemplates;  // the stag's, by dead-body index
    int damage = 0;                              // of the last shot
    std::map<std::string, int> spawns;
    int plays = 0;

    void event(std::string_view name, std::span<const EventField> f) override {
        if (name == "spawn") ++spawns[std::get<std::string>(f[0].value)];
        if (name == "audio") ++plays;
    }
    void SetUp() override {
        spawns.clear();
        plays = 0;
        EngineFixture::SetUp();
        engine->addSystem(std::make_unique<PhysicsSystem>());
        scenes.useShippedTemplates();
        scenes.install(*engine);
    }

    static GameObject* holderOf(GameObject* o, auto has) {
        if (has(o)) return o;
        for (GameObject* c : o->transform().children())
            if (GameObject* found = holderOf(c, has)) return found;
        return nullptr;
    }
    void spawnStag(int hitPoints) {
        stag = spawn("DesertSTAG");
        ASSERT_NE(stag, nullptr);
        stagRef = stag->ref();
        marker = stag->getComponent<DeathStag>();
        health = stag->getComponent<Health>();
        head = holderOf(stag, [](GameObject* o) { return o->getComponent<Hit_Head>() != nullptr; });
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(health, nullptr);
        ASSERT_NE(head, nullptr);
        ASSERT_NE(stag->getComponent<Hit_Body>(), nullptr);
        health->hitPoints = hitPoints;
        deadBodyTemplates = health->deadBodies;
        ASSERT_EQ(deadBodyTemplates.size(), 3u);
    }

    // The heights the body box and the head sphere cover.
    std::pair<float, float> bodySpan() const {
        const auto* box = stag->getComponent<BoxCollider>();
        const float y = stag->transform().position().y + box->center.y;
        return {y - box->size.y / 2, y + box->size.y / 2};
    }
    std::pair<float, float> headSpan() const {
        const auto* sphere = head->getComponent<SphereCollider>();
        const float y = head->transform().position().y + sphere->center.y;
        return {y - sphere->radius, y + sphere->radius};
    }
    // The middle of the band of heights where a shot goes through what `aim` names and nothing else.
    float height(Aim aim) const {
        const auto [bodyLow, bodyHigh] = bodySpan();
        const auto [headLow, headHigh] = headSpan();
        float low = 0, high = 0;
        switch (aim) {
            case Aim::Body: low = bodyLow, high = std::min(bodyHigh, headLow); break;
            case Aim::Head: low = std::max(bodyHigh, headLow), high = headHigh; break;
            case Aim::Both: low = headLow, high = bodyHigh; break;
        }
        EXPECT_LT(low, high) << "the stag's colliders leave no height for this shot";
        return (low + high) / 2;
    }
    // A shipped bullet at height y, flying from z = from toward the other side.
    void fire(float y, float from) {
        GameObject* shot = spawn("GoodBullet", {0, y, from}, lookRotation(vec3(0, 0, from > 0 ? -1 : 1)));
        ASSERT_NE(shot, nullptr);
        damage = shot->getComponent<Projectile>()->damage;
    }
    // After a first frame (the stag's start), a shot at `aim` and three frames for it to land.
    void shoot(Aim aim, float from = 6) {
        frames(1);
        fire(height(aim), from);
        frames(3);
    }
    int deadBodies() {
        int n = 0;
        for (const std::string& t : deadBodyTemplates) n += spawns[t];
        return n;
    }
};

TEST_F(HitZones, BodyHitMarksDeathAndTakesTheDamage) {
    spawnStag(100);
    shoot(Aim::Body);
    EXPECT_TRUE(marker->Death);
    EXPECT_EQ(health->hitPoints, 100 - damage);
    EXPECT_FALSE(stag->removed());
    EXPECT_EQ(deadBodies(), 0);
}

TEST_F(HitZones, HeadHitTakesItsFactorOfTheDamageAndLeavesTheMarkerAlone) {
    spawnStag(100);
    shoot(Aim::Head);
    EXPECT_FALSE(marker->Death);
    EXPECT_EQ(health->hitPoints, 100 - Hit_Head::kDamageFactor * damage);
}

struct Kill {
    Aim aim;
    int hitPoints;  // taken by one hit there
    int variants[2];  // dead-body indices either of which it leaves
};
void PrintTo(const Kill& c, std::ostream* os) {
    *os << (c.aim == Aim::Head ? "head" : "body") << " shot, " << c.hitPoints << " hit points";
}
struct HitZonesKill : HitZones, ::testing::WithParamInterface<Kill> {};

TEST_P(HitZonesKill, ReplacesTheStagAtOnceByItsDeadBodyVariant) {
    const Kill c = GetParam();
    spawnStag(c.hitPoints);
    shoot(c.aim);
    EXPECT_FALSE(stagRef.alive());
    EXPECT_EQ(GameObject::findWithTag("Enemy"), nullptr);
    EXPECT_EQ(deadBodies(), 1);
    const std::string& first = deadBodyTemplates[c.variants[0]];
    const std::string& second = deadBodyTemplates[c.variants[1]];
    EXPECT_EQ(spawns[first] + (first == second ? 0 : spawns[second]), 1);
}

INSTANTIATE_TEST_SUITE_P(HitZones, HitZonesKill, ::testing::Values(Kill{Aim::Head, 25, {2, 2}}, Kill{Aim::Body, 5, {0, 1}}),
                         [](const ::testing::TestParamInfo<Kill>& i) { return i.param.aim == Aim::Head ? "Head" : "Body"; });

struct HitZonesThroughBoth : HitZones, ::testing::WithParamInterface<float> {};

TEST_P(HitZonesThroughBoth, OneShotReplacesTheStagOnceInEitherOrder) {
    // From 4 units away the shot crosses both zones, the head first from the front.
    const float from = GetParam();
    spawnStag(25);
    shoot(Aim::Both, from);
    EXPECT_FALSE(stagRef.alive());
    EXPECT_EQ(deadBodies(), 1);
    // Head first kills at once (variant 2); body first takes 10, then the head finishes it.
    EXPECT_EQ(spawns[deadBodyTemplates[2]], 1);
}

INSTANTIATE_TEST_SUITE_P(HitZones, HitZonesThroughBoth, ::testing::Values(4.0f, -4.0f),
                         [](const ::testing::TestParamInfo<float>& i) { return i.param > 0 ? "FromTheFront" : "FromBehind"; });

TEST_F(HitZones, ABodyHandlerAfterTheKillStillMarksButDamagesNothing) {
    spawnStag(25);
    auto* shot = spawn("GoodBullet", {0, 0, 100})->getComponent<Projectile>();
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
    EXPECT_EQ(spawns[deadBodyTemplates[2]], 1);
    EXPECT_EQ(deadBodies(), 1);
}

TEST_F(HitZones, AZoneWhoseRootHasNoHealthStillMarksAndSounds) {
    PlayerPrefs::SetString("SoundOn", "True");
    spawnStag(100);
    stag->getComponent<Hit_Body>()->root = make("Herd");  // a root without Health
    shoot(Aim::Body);
    EXPECT_TRUE(marker->Death);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(health->hitPoints, 100);  // the stag is not the zone's root
}

TEST_F(HitZones, HitsAreSilentUnlessSoundOnIsTrue) {
    PlayerPrefs::SetString("SoundOn", "False");
    spawnStag(100);
    shoot(Aim::Both);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(health->hitPoints, 100 - damage - Hit_Head::kDamageFactor * damage);  // through body and head
}

}  // namespace
}  // namespace hunt::test
