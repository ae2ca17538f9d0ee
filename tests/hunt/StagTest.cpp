/*
 * Checks how the four kinds of stag behave by the player's distance, and how a shot stag dies. The
 * fixture builds one stag with its agent, clips, body and death component; a test then moves the
 * player or sets Death, steps frames and reads the clip and the agent's speed. A stag spends its
 * first frame choosing a target, so behaviour is read from the second frame on. The last test adds
 * a navigation system, because there the stag has to travel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/GameTypes.h"
#include "hunt/DeathStag.h"
#include "hunt/DesertStag.h"
#include "hunt/JungleSTAG.h"
#include "hunt/MountSTAG.h"
#include "hunt/SnowStag.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavTestScene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

using namespace hunt;

namespace {

// One stag at the origin facing +Z, the player on the +X axis at a chosen distance, and five
// target points 20 units away (or at the stag's feet). No navigation system: the stag stays
// put, so distances are exact.
struct StagFixture : ::testing::Test, EventSink {
    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    GameObject* stag = nullptr;
    std::vector<std::string> logs;

    void event(std::string_view name, std::span<const EventField> f) override {
        if (name == "log") logs.push_back(std::get<std::string>(f[0].value));
    }
    // Some tests call this again for a fresh scene. The old engine goes with its objects, so the
    // player and stag pointers are stale until the next build.
    void SetUp() override {
        registerGameTypes();
        engine = std::make_unique<Engine>();
        engine->addSink(this);
        engine->addSystem(std::make_unique<PhysicsSystem>());
        engine->addSystem(std::make_unique<AnimationSystem>());
    }

    template <class Behaviour>
    Behaviour* build(const char* prefix, float playerDistance, bool targetAtFeet = false) {
        player = engine->scene().create("Player");
        player->setTag("Player");
        player->transform().setLocalPosition({playerDistance, 0, 0});
        // The five targets share one position, so it does not matter which one the stag chooses.
        // "At its feet" means one unit ahead, near enough to count as arrived.
        for (int i = 1; i <= 5; ++i) {
            GameObject* t = engine->scene().create(prefix + std::to_string(i));
            t->transform().setLocalPosition(targetAtFeet ? vec3(0, 0, 1) : vec3(0, 0, 20));
        }
        stag = engine->scene().create("Stag");
        stag->setTag("Enemy");
        auto* agent = stag->addComponent<NavMeshAgent>();
        // Differs from the speeds the behaviours set (0, 2 and 7), so reading 3.5 means that
        // nothing touched it.
        agent->speed = 3.5f;
        auto* anim = stag->addComponent<Animation>();
        anim->clips = {"idle1", "walk", "run", "death", "hornAttack1", "hornAttack2"};
        auto* body = stag->addComponent<Rigidbody>();
        body->isKinematic = true;  // as the templates have it: the agent moves a living stag
        body->useGravity = false;
        // Added before the behaviour, so the stag is complete when the behaviour arrives.
        stag->addComponent<DeathStag>();
        return stag->addComponent<Behaviour>();
    }
    NavMeshAgent* agent() { return stag->getComponent<NavMeshAgent>(); }
    const std::string& clip() { return stag->getComponent<Animation>()->clip(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
};

// A distance and what the stag should do there in its second frame.
struct Band {
    float playerDistance;
    bool targetAtFeet;
    const char* clip;  // "" = unchanged from the first frame
    float speed;       // -1 = unchanged
};

// One band of one variant: a stag of that variant built with its target prefix and the band's
// player distance.
struct StagBand {
    const char* variant;
    const char* prefix;
    Band band;
    // A plain function pointer hides the behaviour's type, so the four kinds fit in one table and
    // one test.
    const ObjectRef* (*build)(StagFixture&, const char* prefix, const Band&);  // the stag's target field
};
void PrintTo(const StagBand& c, std::ostream* os) {
    *os << c.variant << " at " << c.band.playerDistance << (c.band.targetAtFeet ? " at its target" : "");
}

template <class B>
const ObjectRef* buildAs(StagFixture& f, const char* prefix, const Band& b) {
    // Points into the component, so it is good for as long as the fixture's engine keeps the stag.
    return &f.build<B>(prefix, b.playerDistance, b.targetAtFeet)->targetPosition;
}
template <class B>
void addBands(std::vector<StagBand>& out, const char* variant, const char* prefix, std::initializer_list<Band> bands) {
    for (const Band& b : bands) out.push_back({variant, prefix, b, &buildAs<B>});
}
// The limits are strict on both sides. For the Jungle, beyond 50 walks, between 5 and 50 runs and
// under 5 attacks, while exactly 50 or 5 falls in no band and changes nothing. At its target a
// stag stands instead of walking or running, but still attacks. The Desert and Snow stags turn
// from walking to running at 30, and the Snow stag attacks under 2.
std::vector<StagBand> allBands() {
    std::vector<StagBand> all;
    addBands<JungleSTAG>(all, "Jungle", "JTarget",
                         {{80, false, "walk", 2}, {50.5f, false, "walk", 2}, {50, false, "", 3.5f}, {49.5f, false, "run", 7},
                          {5.5f, false, "run", 7}, {5, false, "", 3.5f}, {4, false, "hornAttack1", 0}, {80, true, "idle1", 0},
                          {20, true, "idle1", 0}, {4, true, "hornAttack1", 0}});
    addBands<DesertStag>(all, "Desert", "DTarget", {{31, false, "walk", 2}, {30, false, "", 3.5f}, {29, false, "run", 7}, {4, false, "hornAttack1", 0}});
    addBands<MountSTAG>(all, "Mountain", "MTarget", {{51, false, "walk", 2}, {49, false, "run", 7}, {4.9f, false, "hornAttack1", 0}});
    addBands<SnowStag>(all, "Snow", "STarget",
                       {{31, false, "walk", 2}, {30, false, "", 3.5f}, {29, false, "run", 7}, {3, false, "run", 7},
                        {2, false, "", 3.5f}, {1.5f, false, "hornAttack2", 0}, {40, true, "idle1", 0}, {10, true, "idle1", 0}});
    return all;
}

struct StagBands : StagFixture, ::testing::WithParamInterface<StagBand> {};

}  // namespace

TEST_P(StagBands, EachVariantWalksRunsStandsAndAttacksByThePlayersDistance) {
    const StagBand& c = GetParam();
    const Band& b = c.band;
    const ObjectRef* target = c.build(*this, c.prefix, b);
    frames(1);  // the choosing frame
    EXPECT_EQ(clip(), "") << "the first frame only chooses a target";
    EXPECT_FLOAT_EQ(agent()->speed, 3.5f);
    EXPECT_TRUE(target->alive());
    frames(1);
    // An empty clip in the table means no band applied, so the name is still the empty one of the
    // first frame.
    EXPECT_EQ(clip(), b.clip);
    if (b.speed >= 0) {
        EXPECT_FLOAT_EQ(agent()->speed, b.speed);
    }
}

INSTANTIATE_TEST_SUITE_P(StagFixture, StagBands, ::testing::ValuesIn(allBands()));

// The attack counter allows 15 attacking frames at first and loses one in each. The far band
// refills it to 16, so the second attack is one frame longer.
TEST_F(StagFixture, AttackLastsFifteenFramesThenSixteenAfterTheFarBand) {
    JungleSTAG* s = build<JungleSTAG>("JTarget", 3);
    frames(1);  // choosing
    frames(15);
    EXPECT_EQ(clip(), "hornAttack1");
    EXPECT_FLOAT_EQ(s->attacktime, 0);
    // The player is still at 3, within reach; the empty counter alone ends the attack.
    frames(1);
    EXPECT_EQ(clip(), "run") << "a spent attack runs to the target";
    EXPECT_FLOAT_EQ(agent()->speed, 7);
    player->transform().setLocalPosition({60, 0, 0});  // beyond 50: the counter refills to 16
    frames(1);
    EXPECT_FLOAT_EQ(s->attacktime, 16);
    player->transform().setLocalPosition({3, 0, 0});
    int attackFrames = 0;
    // Twenty frames are more than the counter allows, so the count shows where the attack stops.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // Clip and speed must both fit, so a frame that runs with the old clip is not counted.
        attackFrames += clip() == "hornAttack1" && agent()->speed == 0;
    }
    EXPECT_EQ(attackFrames, 16);
}

TEST_F(StagFixture, AttackingTurnsTowardThePlayerButSnowNeverTurns) {
    build<JungleSTAG>("JTarget", 3);
    // Covers the choosing frame and the 15 attacking ones. With no navigation system the agent
    // cannot turn the stag, so the turn comes from the attack.
    frames(30);
    EXPECT_GT(stag->transform().forward().x, 0.9f) << "turned toward the player on +X";

    // Starts over with a new engine, so the Jungle stag and its player are gone.
    SetUp();
    build<SnowStag>("STarget", 1.5f);
    frames(120);
    EXPECT_EQ(clip(), "hornAttack2") << "the Snow stag attacks for as long as the player stays close";
    EXPECT_NEAR(stag->transform().forward().z, 1, 1e-5) << "and never turns";
}

TEST_F(StagFixture, DeathStopsTheStagLogsEveryFrameAndRemovesItFiveSecondsLater) {
    build<JungleSTAG>("JTarget", 80);
    frames(3);
    // Taken while the stag lives: the reference can still be asked after the object is destroyed,
    // the raw pointer cannot.
    ObjectRef ref = stag->ref();
    stag->getComponent<DeathStag>()->Death = true;
    logs.clear();
    frames(60);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Shooted"), 60) << "one line every frame while dead";
    EXPECT_FLOAT_EQ(agent()->speed, 0);
    EXPECT_EQ(clip(), "death");
    auto* body = stag->getComponent<Rigidbody>();
    // Undoes what the dead state set, to show that the next frame sets it again.
    body->isKinematic = false;
    body->useGravity = true;
    frames(1);
    EXPECT_TRUE(body->isKinematic) << "every dead frame holds the body still";
    EXPECT_FALSE(body->useGravity);
    // Brings the dead frames to 298, which is 297/60 = 4.95 s after the first one asked for the
    // removal. The three below reach 5 s. Had each dead frame started the wait anew, the stag
    // would still be there.
    frames(60 * 4 - 3);
    EXPECT_TRUE(ref.alive()) << "the first frame's request decides: 5 s after it";
    frames(3);
    EXPECT_FALSE(ref.alive());
}

// A target point where an agent's destination starts out (the world origin, where the Jungle's middle
// target stands) is still a destination: the stag walks there instead of walking on the spot.
template <class B>
void walksToATargetAtTheOrigin(StagFixture& f, const char* prefix) {
    // Each kind gets its own engine, and the navigation system joins it before the stag is built.
    f.SetUp();
    NavSystem* nav = f.engine->addSystem(std::make_unique<NavSystem>());
    // A failure here leaves this helper alone, so the remaining kinds are still tried.
    ASSERT_TRUE(nav->bake(navtest::flatArea()));
    f.build<B>(prefix, 100);
    // Picks the objects whose name begins with the prefix, the five targets, and puts them at the
    // origin.
    for (GameObject* o : f.engine->scene().objects())
        if (o->name().rfind(prefix, 0) == 0) o->transform().setLocalPosition(vec3(0));
    // Twenty units from the target, with the player 100 away, so the walking band applies.
    f.stag->transform().setLocalPosition({0, 0, -20});
    f.frames(31);  // the choosing frame and half a second
    EXPECT_EQ(f.clip(), "walk") << prefix;
    // At speed 2 half a second covers at most one unit, so half a unit is enough to show that it
    // set off.
    EXPECT_GT(f.stag->transform().position().z, -19.5f) << prefix << " sets off toward its target";
    // Twelve seconds at speed 2 are worth 24 units, more than the 20 to go.
    f.frames(60 * 12);
    EXPECT_EQ(f.clip(), "idle1") << prefix << " and stands once there";
    EXPECT_LT(navtest::flatDistance(f.stag->transform().position(), vec3(0)), 2.0f) << prefix;
    f.engine.reset();
}

TEST_F(StagFixture, EachVariantWalksToATargetWhereItsAgentsDestinationStartedOut) {
    walksToATargetAtTheOrigin<JungleSTAG>(*this, "JTarget");
    walksToATargetAtTheOrigin<DesertStag>(*this, "DTarget");
    walksToATargetAtTheOrigin<MountSTAG>(*this, "MTarget");
    walksToATargetAtTheOrigin<SnowStag>(*this, "STarget");
}
