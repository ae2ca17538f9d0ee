// The stars a hunt earns by the rules of docs/results.md, and the best stars each level keeps.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "game/GameTypes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/LevelCatalogue.h"
#include "progress/SavedKeys.h"
#include "progress/StarRating.h"

namespace hunt::test {
namespace {

// One hunt's outcome with the stars it should earn; the name also labels the generated test.
struct StarCase {
    const char* name;
    bool won;
    float timeLeft, timeLimit;
    int accuracy;
    int stars;
    friend void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }
};

struct Stars : ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, FollowTheDocumentedRules) {
    const StarCase& c = GetParam();
    EXPECT_EQ(StarRating::stars(c.won, c.timeLeft, c.timeLimit, c.accuracy), c.stars);
}

// A win earns one star, a third of the time left adds one, and 60 per cent accuracy adds another.
// The near misses pin both bounds: a third of 120 is 40, so 39.9 with 59 per cent stays at one
// star. With a limit of 0 the time star is withheld, so full accuracy gives two and not three.
INSTANTIATE_TEST_SUITE_P(
    Table, Stars,
    ::testing::Values(
        //        name                          won    left    limit  acc  stars
        StarCase{"LostEarnsNone", false, 50, 80, 100, 0},
        StarCase{"LateAndWild", true, 5, 80, 20, 1},
        StarCase{"AThirdLeftExactly", true, 40, 120, 0, 2},
        StarCase{"JustUnderAThird", true, 39.9f, 120, 59, 1},
        StarCase{"SixtyPerCentExactly", true, 1, 80, 60, 2},
        StarCase{"QuickAndSure", true, 60, 80, 75, 3},
        StarCase{"NoTimeLimitKnown", true, 30, 0, 100, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StarText, FilledThenEmptyOfThree) {
    EXPECT_EQ(StarRating::text(0), "\u2606\u2606\u2606");
    EXPECT_EQ(StarRating::text(2), "\u2605\u2605\u2606");
    EXPECT_EQ(StarRating::text(3), "\u2605\u2605\u2605");
}

// Binds PlayerPrefs to a fresh store in memory for each test, and unbinds it in TearDown, before
// the fixture's member destroys the store.
struct BestStars : ::testing::Test {
    std::unique_ptr<PrefsStore> prefs = PrefsStore::openInMemory();
    void SetUp() override {
        registerGameTypes();
        PlayerPrefs::bind(prefs.get());
    }
    void TearDown() override { PlayerPrefs::bind(nullptr); }
};

TEST_F(BestStars, EachLevelHasItsOwnKeyBesideTheUnlockKeys) {
    std::set<std::string> keys;
    // The set drops duplicates, so 24 entries at the end prove that no two levels share a key.
    for (const LevelInfo& level : LevelCatalogue::all()) {
        const std::string key = SavedKeys::bestStarsKey(level.area, level.levelInArea);
        EXPECT_EQ(key, std::string(LevelCatalogue::letter(level.area)) + "Stars" + std::to_string(level.levelInArea));
        EXPECT_NE(key, level.completionKey);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 24u);
    // An area has six levels, so a seventh gets an empty key.
    EXPECT_STREQ(SavedKeys::bestStarsKey(Environment::Jungle, 7), "");
}

TEST_F(BestStars, RiseNeverFallAndIgnoreWhatIsNotALevelOrAStarCount) {
    EXPECT_EQ(SavedKeys::bestStars(9), 0) << "never won";
    EXPECT_TRUE(SavedKeys::raiseBestStars(9, 2));
    // Level 9 is 6 + 3, the third Desert level, hence "DStars3".
    EXPECT_EQ(PlayerPrefs::GetInt("DStars3"), 2);
    EXPECT_FALSE(SavedKeys::raiseBestStars(9, 1)) << "a worse win keeps the best";
    // An equal count is no rise either, so the call returns false.
    EXPECT_FALSE(SavedKeys::raiseBestStars(9, 2));
    EXPECT_EQ(SavedKeys::bestStars(9), 2);
    EXPECT_TRUE(SavedKeys::raiseBestStars(9, 3));
    EXPECT_EQ(SavedKeys::bestStars(9), 3);
    // Four stars, and the level numbers 0 and 25, are refused with false.
    EXPECT_FALSE(SavedKeys::raiseBestStars(9, 4));
    EXPECT_FALSE(SavedKeys::raiseBestStars(0, 3));
    EXPECT_FALSE(SavedKeys::raiseBestStars(25, 3));
    EXPECT_EQ(SavedKeys::bestStars(10), 0) << "another level is untouched";
    // Written straight to the store, past the check in raiseBestStars, to show that reading checks
    // the range as well; level 24 is the sixth Snow level.
    PlayerPrefs::SetInt("SStars6", 7);
    EXPECT_EQ(SavedKeys::bestStars(24), 0) << "a value outside 1 to 3 reads as never won";
}

}  // namespace
}  // namespace hunt::test
