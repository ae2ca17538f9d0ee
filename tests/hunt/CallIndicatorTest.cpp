// Stag calls you can see: the arrow at the screen's edge points the way of each call relative to
// the player's facing, for a moment, while the settings show calls (by default: while sound is off).
#include "hunt/CallIndicator.h"

#include "hunt/HerdCall.h"
#include "hunt/HuntFixture.h"
#include "progress/SavedKeys.h"

namespace hunt::test {
namespace {

// Checks the call arrow in two steps: first the plain geometry from a bearing to an edge point and
// an arrow character, then the whole indicator in a running scene. The scene tests use no real
// herd; they raise the call count and set the call's place on the HerdCall, run frames and read
// the label. The settings are stored before a call is made, because they decide whether it is
// shown.
TEST(CallIndicatorEdge, TheArrowSitsOnTheEdgeTheCallCameFrom) {
    struct Case {
        float bearing;
        vec2 at;
        const char* arrow;
    };
    // The centre is (640, 400), and with a margin of 60 the arrow can move 580 sideways and 340 up
    // or down. At 45 degrees it meets the top first, so it sits at x 640 + 340 = 980, y 60.
    // Bearings of 270 and -90 are the same direction and must agree.
    const Case cases[] = {{0, {640, 60}, "\u2191"},     {90, {1220, 400}, "\u2192"}, {180, {640, 740}, "\u2193"},
                          {-90, {60, 400}, "\u2190"},   {270, {60, 400}, "\u2190"},  {45, {980, 60}, "\u2197"},
                          {-135, {300, 740}, "\u2199"}};
    for (const Case& c : cases) {
        const vec2 at = CallIndicator::edgePoint(c.bearing, 60);
        EXPECT_NEAR(at.x, c.at.x, 0.01) << c.bearing;
        EXPECT_NEAR(at.y, c.at.y, 0.01) << c.bearing;
        EXPECT_STREQ(CallIndicator::arrowFor(c.bearing), c.arrow) << c.bearing;
    }
}

struct Calls : HuntFixture {
    HerdCall* herd = nullptr;
    CallIndicator* indicator = nullptr;
    UILabel* arrow = nullptr;
    GameObject* player = nullptr;
    void SetUp() override {
        HuntFixture::SetUp();
        player = make("Walker");
        player->transform().setPosition({0, 0, 0});  // facing +z
        herd = make("HerdCalls")->addComponent<HerdCall>();
        herd->minGap = herd->maxGap = 1000;  // the test makes the calls
        GameObject* o = make("CallArrow");
        arrow = o->addComponent<UILabel>();
        arrow->rect = {0, 0, 80, 80};
        indicator = o->addComponent<CallIndicator>();
        indicator->calls = herd;
        indicator->player = player;
        indicator->arrow = arrow;
        frames();
    }
    // Raises the count as well as setting the place, since a test may call twice from the same
    // spot and only the count then tells the calls apart.
    void callFrom(vec3 where) {
        ++herd->calls;
        herd->lastCall = where;
        frames();
    }
};

TEST_F(Calls, ACallToTheRightShowsOnTheRightEdgeForAMomentWhileSoundIsOff) {
    SavedKeys::store(SavedKeys::kSoundOn, false);
    callFrom({30, 0, 0});
    EXPECT_TRUE(indicator->showing);
    EXPECT_EQ(arrow->text, "\u2192");
    // The label's centre lies on the edge point, not its corner, so half its size is added.
    EXPECT_NEAR(arrow->rect.x + arrow->rect.width / 2, 1280 - indicator->margin, 0.5);
    EXPECT_NEAR(arrow->rect.y + arrow->rect.height / 2, 400, 0.5);
    frames(60 * 3);
    EXPECT_FALSE(indicator->showing) << "gone after showFor";
    EXPECT_EQ(arrow->text, "");
    player->transform().setRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));  // now facing +x
    callFrom({30, 0, 0});
    EXPECT_EQ(arrow->text, "\u2191") << "the same call is ahead once the player faces it";
}

TEST_F(Calls, NotShownWithSoundOnUnlessChosenAndNeverWhenSwitchedOff) {
    SavedKeys::store(SavedKeys::kSoundOn, true);
    callFrom({0, 0, -30});
    EXPECT_FALSE(indicator->showing) << "by default only while sound is off";
    SavedKeys::setSetting(SavedKeys::kCallIndicator, 1);
    callFrom({0, 0, -30});
    EXPECT_EQ(arrow->text, "\u2193") << "behind";
    // Lets the arrow of the last call run out; otherwise it could still be showing when the final
    // check expects none.
    frames(60 * 3);
    SavedKeys::setSetting(SavedKeys::kCallIndicator, 0);
    SavedKeys::store(SavedKeys::kSoundOn, false);
    callFrom({0, 0, -30});
    EXPECT_FALSE(indicator->showing) << "switched off, even without sound";
}

}  // namespace
}  // namespace hunt::test
