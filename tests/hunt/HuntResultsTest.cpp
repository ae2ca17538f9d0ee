// The results on the referee's object: the figures are those of the moment the hunt ended (a shot
// the rifle lets go in the frame after the win is not on the panel), and the stars of a win.
#include <gtest/gtest.h>

#include "HuntFixture.h"
#include "hunt/HuntResults.h"
#include "hunt/HuntTally.h"

namespace hunt::test {
namespace {

struct HuntOutcome : HuntFixture {};

TEST_F(HuntOutcome, TheFiguresStayThoseOfTheMomentTheHuntWasWon) {
    buildHunt(1);  // 80 s
    GameObject* hm = GameObject::find("HuntMaster");
    auto* results = hm->addComponent<HuntResults>();
    results->wonShots = make("WonShots")->addComponent<UILabel>();
    GameObject* s = stag();
    frames(1);
    for (int i = 0; i < 3; ++i) HuntTally::shotFired();
    HuntTally::struck(7, false);
    HuntTally::struck(8, true);
    frames(1);
    EXPECT_EQ(results->shotsFired, 3);
    GameObject::destroy(s);
    frames(2);
    ASSERT_TRUE(master->isCompleted);
    EXPECT_TRUE(results->recorded);
    EXPECT_EQ(results->stars, 3) << "79.9 s of 80 left and 67 %";
    HuntTally::shotFired();  // the frame after the win
    frames(2);
    EXPECT_EQ(results->shotsFired, 3);
    EXPECT_EQ(results->accuracy, 67);
    EXPECT_EQ(results->wonShots->text, HuntResults::shotsText(3, 2, 67));
    EXPECT_EQ(PlayerPrefs::GetInt("JStars1"), 3);
}

}  // namespace
}  // namespace hunt::test
