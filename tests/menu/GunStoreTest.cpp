// The gun showroom: the ring of five rifles, one enlarged with its description in view.
#include <cmath>

#include "MenuFixture.h"
#include "menu/GunRotate.h"
#include "menu/GunStoreManager.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIWidget.h"

using namespace hunt;
using hunt::test::MenuFixture;

namespace {

// Both lists are in ring order and must stay in step: index i is gun number i + 1, which is what
// enlarged() and inView() return and the tests compare with GunNo.
const char* const kRifles[] = {"M24", "M24_Semi", "Sniper", "awp", "futuristic"};
const char* const kDescriptions[] = {"M24Des", "M24_SemiDes", "SniperDes", "AwpDes", "FutusDes"};

struct Showroom : MenuFixture {
    GunStoreManager* store = nullptr;

    // The base set-up comes first because make() needs its engine. No frame runs here, so a test
    // can still change fields such as GunNo before the store's start.
    void SetUp() override {
        MenuFixture::SetUp();
        for (const char* name : kRifles) {
            GameObject* rifle = make(name);
            auto* t = rifle->addComponent<TweenScale>();
            t->from = vec3(0.5f);
            t->to = vec3(1);
            t->duration = 0.3f;
            rifle->addComponent<GunRotate>();
        }
        for (const char* name : kDescriptions) {
            GameObject* d = make(name);
            // A description in view sits at x 800, where the tween's offset is 0; the other end is
            // 700 further right.
            d->addComponent<UIWidget>()->rect = Rect{800, 100, 400, 300};
            auto* t = d->addComponent<TweenPosition>();
            t->from = vec3(700, 0, 0);
            t->to = vec3(0);
            t->duration = 0.3f;
        }
        store = make("GunStore")->addComponent<GunStoreManager>();
    }

    // Which rifles stand enlarged and which descriptions are in view, once the tweens have settled.
    std::vector<int> enlarged() {
        // The scale must be exactly 1, so a rifle still growing or shrinking is not counted.
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            if (named(kRifles[i])->transform().localScale() == vec3(1)) out.push_back(i + 1);
        return out;
    }
    std::vector<int> inView() {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            if (std::abs(named(kDescriptions[i])->getComponent<UIWidget>()->rect.x - 800) < 0.01f) out.push_back(i + 1);
        return out;
    }
};

}  // namespace

TEST_F(Showroom, OnEntryTheFirstRifleIsEnlargedWithItsDescription) {
    store->GunNo = 3;  // start sets 1 whatever the content says
    // Thirty frames of 1/60 s make 0.5 s, enough for the 0.3 s tweens to end.
    frames(30);
    EXPECT_EQ(store->GunNo, 1);
    EXPECT_EQ(enlarged(), std::vector<int>{1});
    EXPECT_EQ(inView(), std::vector<int>{1});
    EXPECT_EQ(store->Awp.get(), named("awp"));
    EXPECT_EQ(store->Des5.get(), named("FutusDes"));
}

TEST_F(Showroom, StepsRoundTheRingLeaveExactlyOneRifleEnlarged) {
    struct Step {
        bool next;
        int gunNo;
    };
    // Five steps forward close the ring from 5 to 1, and the first step back crosses the same gap
    // the other way.
    const Step steps[] = {{true, 2}, {true, 3}, {true, 4}, {true, 5}, {true, 1},
                          {false, 5}, {false, 4}, {false, 3}, {false, 2}, {false, 1}, {false, 5}};
    frames(30);
    for (const Step& s : steps) {
        if (s.next)
            store->Next();
        else
            store->Prev();
        frames(30);
        const auto what = ::testing::Message() << (s.next ? "Next" : "Prev") << " to " << s.gunNo;
        EXPECT_EQ(store->GunNo, s.gunNo) << what;
        // Comparing the whole list catches both a new rifle that did not grow and an old one that
        // did not shrink.
        EXPECT_EQ(enlarged(), std::vector<int>{s.gunNo}) << what;
        EXPECT_EQ(inView(), std::vector<int>{s.gunNo}) << what;
    }
}

TEST_F(Showroom, BackLeavesForTheStartUpSceneAndRiflesSpin) {
    frames(1);
    const quat before = named("Sniper")->transform().localRotation();
    frames(60);
    const quat after = named("Sniper")->transform().localRotation();
    // inverse(before) * after is the turn between the two readings in the rifle's own frame, so
    // its axis can be checked against the rifle's vertical whatever the starting pose.
    const float degrees = glm::degrees(glm::angle(glm::inverse(before) * after));
    EXPECT_NEAR(degrees, 20.5f, 0.01f) << "one second of spinning";
    const vec3 axis = glm::axis(glm::inverse(before) * after);
    // The sign of the axis only tells the direction of the spin, which is left open.
    EXPECT_NEAR(std::abs(axis.y), 1, 1e-4f) << "about its own vertical";
    store->BackMenu();
    // Scene 0 is the first entry of the list in MenuFixture::SetUp. No frame follows, so the
    // request is still pending.
    EXPECT_EQ(engine->pendingScene(), 0);
}
