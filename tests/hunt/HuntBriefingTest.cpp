// The first-hunt briefing: shown once per area, only for a hunt launched from the menu, with the
// clock held until it is closed; and the herd's bearing in words.
#include "hunt/HuntBriefing.h"

#include "hunt/HuntFixture.h"
#include "progress/SavedKeys.h"

namespace hunt::test {
namespace {

// Sets up a hunt with a briefing card and checks when the card appears, what it says and what
// closing it does. start() builds the hunt, connects the briefing with the master and its labels,
// sets the launch flag and runs two frames, in which the briefing decides whether to show.
// Anything that decision depends on, such as a saved area or a touch, has to be in place before
// start() is called.
struct Briefing : HuntFixture {
    HuntBriefing* briefing = nullptr;
    UILabel* goal = nullptr;
    UILabel* controls = nullptr;
    void start(int levelNo, bool fromMenu) {
        buildHunt(levelNo);
        stag();
        GameObject* card = make("Briefing");
        briefing = named("HuntMaster")->addComponent<HuntBriefing>();
        briefing->master = master;
        briefing->card = card;
        goal = make("Goal", card)->addComponent<UILabel>();
        controls = make("Controls", card)->addComponent<UILabel>();
        briefing->goalLabel = goal;
        briefing->controlLabel1 = controls;
        briefing->touchLines = {"tap to fire"};
        briefing->mouseLines = {"click to fire"};
        master->briefing = briefing;
        // Set before the frames run, because the briefing uses up this flag when it starts.
        GameMaster::LaunchedFromMenu = fromMenu;
        frames(2);
    }
};

TEST_F(Briefing, TheFirstMenuHuntOfAnAreaWaitsForTheCardAndSavesTheAreaOnce) {
    start(2, true);  // Jungle 2: 80 s
    ASSERT_TRUE(briefing->showing);
    EXPECT_TRUE(shown("Briefing"));
    // Taken with the card already open, so the clock must still have exactly this value 60 frames
    // later, and the goal text must name the same time.
    const float before = master->Levelstime;
    frames(60);
    EXPECT_EQ(master->Levelstime, before) << "the clock waits for the card";
    EXPECT_FALSE(shown("Player"));
    EXPECT_EQ(goal->text, "Bring down 1 stag in " + MasterChild::timeText(before) + ".");
    EXPECT_EQ(controls->text, "click to fire") << "no finger has touched the screen: the mouse's lines";
    EXPECT_EQ(PlayerPrefs::GetInt("JBriefed"), 0);
    pressKey("Space");
    EXPECT_FALSE(briefing->showing);
    EXPECT_FALSE(shown("Briefing"));
    EXPECT_EQ(PlayerPrefs::GetInt("JBriefed"), 1) << "written when it closes";
    frames(10);
    EXPECT_LT(master->Levelstime, before) << "the clock runs";
    EXPECT_FALSE(GameMaster::LaunchedFromMenu) << "the launch was used up";
}

TEST_F(Briefing, NoneForABriefedAreaOrAHuntStartedElsewhere) {
    PlayerPrefs::SetInt(SavedKeys::briefedKey(Environment::Desert), 1);
    // Launched from the menu, so the saved area alone keeps the card away.
    start(8, true);  // Desert 2
    EXPECT_FALSE(briefing->showing);
    EXPECT_FALSE(shown("Briefing"));
}

TEST_F(Briefing, NoneForAHuntNotLaunchedFromTheMenu) {
    // No area is saved here, so the missing launch flag alone keeps the card away.
    start(1, false);
    EXPECT_FALSE(briefing->showing);
    const float before = master->Levelstime;
    frames(10);
    EXPECT_LT(master->Levelstime, before);
}

TEST_F(Briefing, AFingerSeenInTheRunPicksTheTouchLines) {
    // Queued before start(), so that the touch has been seen by the time the lines are chosen.
    input->next().touches.push_back({3, {10, 10}, Touch::Phase::Began});
    start(13, true);
    EXPECT_EQ(controls->text, "tap to fire");
}

TEST(BriefingBearing, EightWaysRoundThePlayer) {
    // A bearing takes the words of the nearest 45 degree step, and full turns do not matter: 44
    // counts as 45, -170 as 180, 315 as -45, and 400 is 40 and so counts as 45.
    const std::pair<float, const char*> cases[] = {
        {0, "ahead"}, {44, "ahead to your right"}, {90, "to your right"}, {-90, "to your left"}, {180, "behind you"},
        {-170, "behind you"}, {-135, "behind you to the left"}, {315, "ahead to your left"}, {400, "ahead to your right"}};
    for (auto [deg, words] : cases) {
        const std::string text = HuntBriefing::bearingText(deg);
        EXPECT_NE(text.find(std::string("The herd is ") + words), std::string::npos) << deg << ": " << text;
        // "ahead" also begins "ahead to your right", so the first check alone would accept the
        // wrong words for 0 degrees. No " to" may follow the expected words.
        EXPECT_EQ(text.find(std::string("The herd is ") + words + " to"), std::string::npos) << deg << ": " << text;
    }
}

}  // namespace
}  // namespace hunt::test
