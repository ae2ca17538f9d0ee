#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ProceduralClip.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"

using namespace hunt;

namespace {

constexpr double kFrame = 1.0 / 60;

// Counts the log lines the engine reports.
struct LogLines : EventSink {
    std::vector<std::string> lines;
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name != "log") return;
        for (const EventField& f : fields)
            if (f.key == "text") lines.push_back(std::get<std::string>(f.value));
    }
};

// A stag-like tree: Stag (the player) / Model / {Body, Head, LegFL, LegFR, LegBL, LegBR}, the
// front legs with their knees.
// Parts get rest poses that are not the identity, so posing must keep them.
struct AnimationFixture : ::testing::Test {
    Engine engine;
    LogLines log;
    GameObject* stag = nullptr;
    GameObject* model = nullptr;
    const quat legRest = glm::angleAxis(glm::radians(10.0f), vec3(0, 1, 0));
    const vec3 modelRest = vec3(0, 0.5f, 0);

    void SetUp() override {
        registerAnimTypes(TypeRegistry::instance());
        engine.addSystem(std::make_unique<AnimationSystem>());
        engine.addSink(&log);
        stag = engine.scene().create("Stag");
        model = engine.scene().create("Model", stag);
        model->transform().setLocalPosition(modelRest);
        for (const char* name : {"Body", "Head", "LegFL", "LegFR", "LegBL", "LegBR"}) {
            GameObject* p = engine.scene().create(name, model);
            p->transform().setLocalPosition(vec3(0.2f, 0.4f, 0.3f));
            p->transform().setLocalRotation(legRest);
        }
        for (const char* leg : {"FL", "FR"})
            engine.scene().create(std::string("Knee") + leg, part((std::string("Leg") + leg).c_str()))
                ->transform().setLocalRotation(legRest);
    }
    void TearDown() override { engine.removeSink(&log); }

    // Made the way the content loader makes one: fields set through reflection, then woken.
    Animation* animate(GameObject* o, const std::string& first,
                       std::vector<std::string> clips = {"idle1", "walk", "run", "death", "hornAttack1"}) {
        const TypeInfo* type = TypeRegistry::instance().find("Animation");
        std::unique_ptr<Component> c = type->create();
        type->field("clips")->set(*c, Value(std::move(clips)));
        type->field("clip")->set(*c, Value(first));
        auto* a = static_cast<Animation*>(o->attach(std::move(c)));
        a->awake();
        return a;
    }
    void run(double seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) engine.frame(kFrame);
    }
    GameObject* part(const char* name) { return engine.scene().find(std::string("Stag/Model/") + name); }
    // The part's turn from its rest pose about its local X axis, degrees.
    float pitch(const char* name) {
        const quat d = glm::inverse(legRest) * part(name)->transform().localRotation();
        return glm::degrees(2 * std::atan2(d.x, d.w));
    }
};

}  // namespace

TEST_F(AnimationFixture, AskingForTheClipPlayingOrFadingInRestartsNothing) {
    Animation* a = animate(stag, "walk");
    run(0.5);
    const float walkTime = a->clipTime();
    a->crossFade("walk", 0.3f);
    EXPECT_FLOAT_EQ(a->clipTime(), walkTime);
    EXPECT_FLOAT_EQ(a->weight("walk"), 1);
    EXPECT_FLOAT_EQ(a->fadeTime(), 0);

    a->crossFade("run", 1.0f);
    run(0.25);
    const float runWeight = a->weight("run");
    const float runTime = a->clipTime();
    a->crossFade("run", 1.0f);  // the fade goes on where it was
    run(0.25);
    EXPECT_NEAR(runWeight, 0.25f, 1e-3);
    EXPECT_NEAR(a->weight("run"), 0.5f, 1e-3);
    EXPECT_NEAR(a->clipTime(), runTime + 0.25f, 1e-3);
}

TEST_F(AnimationFixture, AFadeMovesTheWeightsOverTheFadeTime) {
    Animation* a = animate(stag, "idle1");
    run(0.3);
    a->crossFade("walk", 0.4f);
    EXPECT_EQ(a->clip(), "walk");
    EXPECT_FLOAT_EQ(a->fadeTime(), 0.4f);
    EXPECT_FLOAT_EQ(a->weight("walk"), 0);
    EXPECT_FLOAT_EQ(a->weight("idle1"), 1);
    EXPECT_FLOAT_EQ(a->clipTime(), 0);  // walk fades in from nothing: from its start

    run(0.2);
    EXPECT_NEAR(a->weight("walk"), 0.5f, 1e-3);
    EXPECT_NEAR(a->weight("idle1"), 0.5f, 1e-3);
    EXPECT_TRUE(a->isPlaying("walk"));
    EXPECT_TRUE(a->isPlaying("idle1"));

    run(0.2);
    EXPECT_FLOAT_EQ(a->weight("walk"), 1);
    EXPECT_FLOAT_EQ(a->weight("idle1"), 0);
    EXPECT_FALSE(a->isPlaying("idle1"));
    EXPECT_NEAR(a->clipTime(), 0.4f, 1e-3);
}

TEST_F(AnimationFixture, AFadeInterruptedMidwayStartsFromTheBlendItReached) {
    Animation* a = animate(stag, "idle1");
    run(0.5);
    a->crossFade("walk", 0.4f);
    run(0.2);
    a->crossFade("run", 0.2f);
    run(0.1);
    // Each weight runs straight from where it was (0.5, 0.5, 0) to its target over 0.2 s.
    EXPECT_NEAR(a->weight("idle1"), 0.25f, 1e-3);
    EXPECT_NEAR(a->weight("walk"), 0.25f, 1e-3);
    EXPECT_NEAR(a->weight("run"), 0.5f, 1e-3);
    run(0.1);
    EXPECT_FALSE(a->isPlaying("idle1"));
    EXPECT_FALSE(a->isPlaying("walk"));
    EXPECT_FLOAT_EQ(a->weight("run"), 1);
}

TEST_F(AnimationFixture, AClipCalledBackWhileFadingOutKeepsItsTime) {
    Animation* a = animate(stag, "walk");
    run(0.5);
    a->crossFade("idle1", 0.4f);
    run(0.2);
    a->crossFade("walk", 0.4f);
    EXPECT_NEAR(a->clipTime(), 0.7f, 1e-3);  // the stride goes on: no jump back to its start
    EXPECT_NEAR(a->weight("walk"), 0.5f, 1e-3);
    run(0.4);
    EXPECT_FALSE(a->isPlaying("idle1"));
    // Once gone, a clip starts from its beginning when called again.
    a->crossFade("idle1", 0.4f);
    EXPECT_FLOAT_EQ(a->clipTime(), 0);
}

TEST_F(AnimationFixture, EachClipMovesItsPartsAndLeavesTheOthersAtRest) {
    struct Case {
        const char* clip;
        AnimPart part;
        float low, high;  // the least and greatest pitch over two seconds, degrees
        int crossings;    // sign changes of the pitch over two seconds (-1: not checked)
    };
    const Case cases[] = {
        {"idle1", AnimPart::LegFL, 0, 0, -1},         {"walk", AnimPart::LegFL, -20, 20, 8},
        {"walk", AnimPart::LegBR, -20, 20, 8},        {"run", AnimPart::LegFR, -35, 35, 16},
        // The head bobs at each step, twice a stride; a knee bends only while its leg swings forward.
        {"walk", AnimPart::Head, -4, 4, 16},          {"walk", AnimPart::KneeFL, 0, 35, -1},
        {"walk", AnimPart::KneeBL, -35 * 0.85f, 0, -1}, {"run", AnimPart::KneeFR, 0, 60, -1},
        {"run", AnimPart::Tail, 35, 35, -1},          {"hornAttack1", AnimPart::Head, 0, 30, -1},
        {"hornAttack1", AnimPart::LegBL, 0, 0, -1},   {"death", AnimPart::LegFL, 0, 0, -1},
        {"idle1", AnimPart::KneeFL, 0, 0, -1},
    };
    // The fixture's stag serves every case, started afresh on each clip.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " " + animPartName(c.part));
        GameObject* o = engine.scene().create("Rig");
        GameObject* m = engine.scene().create("Model", o);
        for (const char* name : {"Body", "Head", "Neck", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"})
            engine.scene().create(name, m)->transform().setLocalRotation(legRest);
        for (const char* leg : {"FL", "FR", "BL", "BR"})
            engine.scene().create(std::string("Knee") + leg, m->transform().find(std::string("Leg") + leg))
                ->transform().setLocalRotation(legRest);
        Animation* a = animate(o, c.clip);
        GameObject* p = a->part(c.part);
        ASSERT_NE(p, nullptr);

        float low = 1e9f, high = -1e9f, last = 0;
        int crossings = 0;
        for (int i = 0; i < 120; ++i) {
            engine.frame(kFrame);
            const quat d = glm::inverse(legRest) * p->transform().localRotation();
            const float now = glm::degrees(2 * std::atan2(d.x, d.w));
            low = std::min(low, now);
            high = std::max(high, now);
            if (i > 0 && ((last < 0 && now >= 0) || (last > 0 && now <= 0))) ++crossings;
            last = now;
        }
        EXPECT_NEAR(low, c.low, 1.0f);
        EXPECT_NEAR(high, c.high, 1.0f);
        if (c.crossings >= 0) {
            EXPECT_NEAR(crossings, c.crossings, 1);
        }
        GameObject::destroy(o);
    }
}

TEST_F(AnimationFixture, LegsOppositeEachOtherSwingOppositeWaysAndStopBackOnIdle) {
    Animation* a = animate(stag, "idle1");
    a->crossFade("walk", 0.25f);
    run(1.125);  // a quarter of a stride past full weight: the legs are far out
    EXPECT_GT(std::abs(pitch("LegFL")), 15);
    EXPECT_NEAR(pitch("LegFL"), -pitch("LegFR"), 1e-3);
    EXPECT_NEAR(pitch("LegFL"), pitch("LegBR"), 1e-3);
    // The swing keeps the legs where they hang and only turns them.
    EXPECT_NEAR(glm::length(part("LegFL")->transform().localPosition() - vec3(0.2f, 0.4f, 0.3f)), 0, 1e-5);

    a->crossFade("idle1", 0.25f);
    run(0.3);
    EXPECT_NEAR(pitch("LegFL"), 0, 1e-3);
    EXPECT_NEAR(pitch("LegBL"), 0, 1e-3);
    const quat back = part("LegFL")->transform().localRotation();
    EXPECT_NEAR(std::abs(glm::dot(back, legRest)), 1, 1e-5);
}

TEST_F(AnimationFixture, DeathRollsTheModelOntoItsSideWhereItStoodAndItStaysDown) {
    Animation* a = animate(stag, "idle1");
    run(0.5);
    const vec3 standing = part("Body")->transform().position();  // 0.9 above the stag's feet
    a->crossFade("death", 0.1f);
    auto roll = [&] {
        const quat r = model->transform().localRotation();
        return glm::degrees(2 * std::atan2(r.z, r.w));  // about the model's forward axis
    };
    run(0.4);
    EXPECT_GT(roll(), 10);
    EXPECT_LT(roll(), 80);
    run(0.8);
    for (int check = 0; check < 2; ++check, run(3)) {
        EXPECT_NEAR(roll(), 90, 0.5);
        // It rolls about its body, so the body lies where the stag stood, low on the ground.
        const vec3 lying = part("Body")->transform().position();
        EXPECT_NEAR(lying.x, standing.x, 1e-3);
        EXPECT_NEAR(lying.z, standing.z, 1e-3);
        EXPECT_NEAR(lying.y, ProceduralClip::kDeathLie * 0.9f, 1e-3);
        // Its legs stay folded: the front knees bent back.
        EXPECT_GT(pitch("LegFL/KneeFL"), 30);
        EXPECT_GT(pitch("LegFR/KneeFR"), 30);
    }
    EXPECT_TRUE(a->isPlaying("death"));
}

TEST_F(AnimationFixture, AnUnknownClipChangesNothingAndIsLoggedOnce) {
    Animation* a = animate(stag, "walk");
    run(0.2);
    for (int i = 0; i < 3; ++i) a->crossFade("fly", 0.2f);
    EXPECT_EQ(a->clip(), "walk");
    EXPECT_FLOAT_EQ(a->weight("walk"), 1);
    EXPECT_FALSE(a->isPlaying("fly"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Stag'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("'fly'"), std::string::npos) << log.lines[0];
    // A name held by some other player is still unknown to this one.
    a->crossFade("swim", 0.2f);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(AnimationFixture, AFirstClipTheContentDoesNotHoldIsLoggedAndDropped) {
    Animation* a = animate(stag, "gallop");
    EXPECT_EQ(a->clip(), "");
    EXPECT_FALSE(a->isPlaying("gallop"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'gallop'"), std::string::npos);
    a->crossFade("walk", 0.5f);  // fades in from the rest pose
    run(0.25);
    EXPECT_NEAR(a->weight("walk"), 0.5f, 1e-3);
}

TEST_F(AnimationFixture, MissingPartsAreSkippedAndARemovedPartIsFoundAgain) {
    GameObject* bare = engine.scene().create("Fawn");
    GameObject* leg = engine.scene().create("LegFL", engine.scene().create("Hips", bare));  // deeper than a child
    Animation* a = animate(bare, "walk");
    EXPECT_EQ(a->part(AnimPart::LegFL), leg);
    EXPECT_EQ(a->part(AnimPart::Head), nullptr);
    run(0.125);
    EXPECT_GT(std::abs(glm::angle(leg->transform().localRotation())), glm::radians(10.0f));

    GameObject* hips = leg->transform().parent();
    GameObject::destroy(leg);
    GameObject* replacement = engine.scene().create("LegFL", hips);
    run(0.25);  // a whole stride later: far out again
    EXPECT_EQ(a->part(AnimPart::LegFL), replacement);
    EXPECT_GT(std::abs(glm::angle(replacement->transform().localRotation())), glm::radians(10.0f));
}

TEST_F(AnimationFixture, ThePlayerWaitsWhileItsObjectIsInactiveAndFollowsTheTimeScale) {
    Animation* a = animate(stag, "walk");
    run(0.5);
    const float t = a->clipTime();
    stag->setActive(false);
    run(0.5);
    EXPECT_FLOAT_EQ(a->clipTime(), t);
    stag->setActive(true);
    engine.clock().timeScale = 0.5f;
    run(0.5);
    EXPECT_NEAR(a->clipTime(), t + 0.25f, 1e-3);
}

TEST_F(AnimationFixture, TheTraceShowsTheCurrentClipAndFade) {
    Animation* a = animate(stag, "idle1");
    a->crossFade("run", 0.3f);
    const TypeInfo* type = a->type();
    EXPECT_EQ(std::get<std::string>(type->field("clip")->get(*a)), "run");
    EXPECT_NEAR(std::get<double>(type->field("fadeTime")->get(*a)), 0.3, 1e-6);
    GameObject::destroy(stag);
    EXPECT_TRUE(engine.system<AnimationSystem>()->animations().empty());
}
