// Scale and position tweens: forward and back over their duration, replays in the same direction,
// and UI rects carried along by a position tween.
#include "UiFixture.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

using namespace hunt;
using namespace hunt::uitest;

namespace {

// Shared by the tests below: one tween taking its object from scale 1 to 2 in 0.5 s. At the
// fixture's 1/60 s a frame, a full run is 30 frames. Nothing is playing until a test asks for it.
struct Tweens : UiFixture {
    TweenScale* scale = nullptr;

    Tweens() {
        scale = engine.scene().create("Rifle")->addComponent<TweenScale>();
        scale->from = vec3(1);
        scale->to = vec3(2);
        scale->duration = 0.5f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    vec3 size() const { return scale->transform().localScale(); }
};

// Many small frame steps add up with rounding, so each axis is compared within 1e-4 and not
// exactly.
void expectNear(vec3 a, vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST_F(Tweens, StartPutsTheValueOfTheContentFactorOnTheObject) {
    // Neither end of the tween is 7, so a size of 1 afterwards can only come from the tween
    // writing its start value, without any play call.
    scale->transform().setLocalScale(vec3(7));
    frame();
    expectNear(size(), vec3(1), "factor 0 at start");
    EXPECT_FALSE(scale->isPlaying());
}

TEST_F(Tweens, ForwardAndBackRunTheirDurationAndStopAtTheEnds) {
    struct Step {
        const char* what;
        int play;  // 1 forward, -1 back, 0 none
        int frames;
        // Expected size once the frames of this step have run.
        float size;
    };
    // 60 frames a second, 0.5 s from end to end: 15 frames are half the way.
    const Step steps[] = {
        {"forward, half the duration", 1, 15, 1.5f},
        {"forward again while moving keeps going", 1, 15, 2.0f},
        {"forward at its end stays there", 1, 30, 2.0f},
        {"back a fifth of the way", -1, 6, 1.8f},
        {"forward turns it round from there", 1, 3, 1.9f},
        {"back all the way", -1, 60, 1.0f},
        {"back again at its start stays there", -1, 10, 1.0f},
    };
    frame();
    // The rows share one tween and each carries on where the last one stopped. Six frames back are
    // 0.1 s, a fifth of the way, so 2 falls to 1.8; three forward add a tenth, giving 1.9. Extra
    // frames at an end change nothing.
    for (const Step& s : steps) {
        if (s.play > 0) scale->playForward();
        if (s.play < 0) scale->playBack();
        frames(s.frames);
        expectNear(size(), vec3(s.size), s.what);
    }
}

TEST_F(Tweens, AZeroDurationJumpsAndTheTimeScaleStopsOnlyGameTimeTweens) {
    scale->duration = 0;
    scale->playForward();
    frame();
    expectNear(size(), vec3(2), "no duration: at the end in one frame");

    // The jump left the tween at its far end, so with a real duration again 15 frames back give 2
    // - 0.5 = 1.5.
    scale->duration = 0.5f;
    engine.clock().timeScale = 0;
    scale->playBack();
    frames(15);
    expectNear(size(), vec3(1.5f), "real time runs while the game is frozen");
    // The tween is still on its way back at 1.5. Were it still on real time, these 15 frames would
    // bring it to 1.
    scale->ignoreTimeScale = false;
    frames(15);
    expectNear(size(), vec3(1.5f), "game time does not");
}

// The tweened position acts as an offset on the rects as they were laid out: 100 + 1400 = 1500 at
// the start, and 500 - 50 = 450 at the end.
TEST_F(Tweens, PositionTweenCarriesTheUiRectsOfItsObjectAndChildren) {
    GameObject* panel = engine.scene().create("Description");
    auto* back = panel->addComponent<UIWidget>();
    back->rect = Rect{100, 500, 300, 200};
    auto* text = engine.scene().create("Text", panel)->addComponent<UILabel>();
    text->rect = Rect{110, 510, 280, 40};
    GameObject* other = engine.scene().create("Other");
    auto* untouched = other->addComponent<UIWidget>();
    // A rect outside the panel's hierarchy, to show that the offset reaches only the panel and its
    // children.
    untouched->rect = Rect{1, 2, 3, 4};
    auto* slide = panel->addComponent<TweenPosition>();
    slide->from = vec3(1400, 0, 0);  // out of view to the right
    slide->to = vec3(0, -50, 0);     // in view, a little higher
    slide->duration = 0.25f;

    frame();  // start: out of view
    EXPECT_EQ(back->rect, (Rect{1500, 500, 300, 200}));
    EXPECT_EQ(text->rect, (Rect{1510, 510, 280, 40}));
    slide->playForward();
    // 20 frames are a third of a second, past the 0.25 s duration, so the tween has stopped at its
    // end.
    frames(20);
    EXPECT_NEAR(back->rect.x, 100, 1e-3f);
    EXPECT_NEAR(back->rect.y, 450, 1e-3f);
    EXPECT_NEAR(text->rect.x, 110, 1e-3f);
    EXPECT_NEAR(text->rect.y, 460, 1e-3f);
    expectNear(panel->transform().localPosition(), vec3(0, -50, 0), "the transform moves too");
    EXPECT_EQ(untouched->rect, (Rect{1, 2, 3, 4}));

    slide->playBack();
    frames(20);
    EXPECT_NEAR(back->rect.x, 1500, 1e-3f);
    EXPECT_NEAR(back->rect.y, 500, 1e-3f);
}

TEST_F(Tweens, ContentSeesTheTweenFieldsAndHandlers) {
    for (const char* type : {"TweenScale", "TweenPosition"}) {
        const TypeInfo* info = TypeRegistry::instance().find(type);
        ASSERT_NE(info, nullptr) << type;
        for (const char* f : {"from", "to", "duration", "factor", "direction", "ignoreTimeScale"})
            EXPECT_NE(info->field(f), nullptr) << type << "." << f;
        EXPECT_NE(info->handler("PlayForward"), nullptr) << type;
        EXPECT_NE(info->handler("PlayBack"), nullptr) << type;
    }
    // Goes through the type table as a content link would. No frame runs before the check, so the
    // handler itself must set the direction.
    TypeRegistry::instance().find("TweenScale")->handler("PlayForward")->call(*scale);
    EXPECT_EQ(scale->direction, 1);
}

TEST_F(Tweens, ScaleTweenGrowsAUiPanelAboutItsCentreFromNothing) {
    GameObject* panel = engine.scene().create("Panel-Help");
    auto* back = panel->addComponent<UIWidget>();
    back->rect = Rect{340, 200, 600, 400};  // centre (640, 400)
    auto* title = engine.scene().create("Title", panel)->addComponent<UILabel>();
    title->rect = Rect{440, 220, 400, 60};
    title->fontSize = 40;
    UIButton* close = button("Close", Rect{540, 500, 200, 60}, 1, panel);
    auto* grow = panel->addComponent<TweenScale>();
    grow->from = vec3(0);
    grow->to = vec3(1);
    grow->duration = 0.5f;

    frame();  // start at factor 0: nothing left of it
    EXPECT_EQ(back->rect, (Rect{640, 400, 0, 0}));
    // 40 times 0 would be 0, but the font size is held at 1 or more.
    EXPECT_EQ(title->fontSize, 1);
    // The point lies inside the full-size Close button (540..740 by 500..560), so only the
    // shrunken rect keeps the press away. The two frames of the tap leave the factor at 0, as
    // nothing is playing yet.
    tap({640, 530}, {640, 530});
    EXPECT_TRUE(counter->calls.empty()) << "a panel at scale 0 takes no press";

    grow->playForward();
    frames(15);  // half way
    EXPECT_EQ(back->rect, (Rect{490, 300, 300, 200}));
    // Offsets from the centre (640, 400) are halved along with the size: x is 640 - 200 / 2 = 540
    // and y is 400 - 180 / 2 = 310.
    EXPECT_EQ(title->rect, (Rect{540, 310, 200, 30}));
    EXPECT_EQ(title->fontSize, 20);
    frames(15);
    // The full rects come back after having been 0 wide, so they must be worked out from the
    // laid-out values and not from the previous frame's.
    EXPECT_EQ(back->rect, (Rect{340, 200, 600, 400}));
    EXPECT_EQ(close->rect, (Rect{540, 500, 200, 60}));
    EXPECT_EQ(title->fontSize, 40);
    tap({640, 530}, {640, 530});
    EXPECT_EQ(counter->calls.size(), 1u);
    expectNear(panel->transform().localScale(), vec3(1), "the transform scales too");
}
