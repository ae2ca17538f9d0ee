// The classic level select: each level's button or lock follows its own saved key, open buttons
// load their hunts, and a won last level sends the select back to the title.
#include <gtest/gtest.h>

#include <map>

#include "classic/ClassicFixture.h"
#include "classic/LevelSelection_D.h"

namespace hunt::test {
namespace {

// Scene 1 holds a level select laid out in code, with pictures named so that a test can tell from
// the draw list which button or lock appeared.
struct LevelSelect : ClassicFixture {
    LevelSelection_D* select = nullptr;
    AudioSource* music = nullptr;
    // Squares of 120 pixels, 160 apart. A level's button and its lock share one square, so a tap
    // on level 3 goes to (630, 360) whichever of the two is there.
    const Rect levelR[5] = {{250, 300, 120, 120}, {410, 300, 120, 120}, {570, 300, 120, 120}, {730, 300, 120, 120}, {890, 300, 120, 120}};

    void SetUp() override {
        ClassicFixture::SetUp();
        // Can be set after the base SetUp because the scenes call build through the fixture when
        // they load, not when they are added. Other scenes stay empty.
        build = [this](int index) {
            if (index != 1) return;
            GameObject* o = make("LevelSelect");
            select = o->addComponent<LevelSelection_D>();
            music = o->addComponent<AudioSource>();
            select->mainBg1Tex = "bg.png";
            select->LevelBg1Tex = "panel.png";
            select->menuTex = {"menu.png", ""};
            select->menuR = {60, 690, 180, 80};
            select->nextText = {"next.png", ""};
            select->nextR = {1040, 690, 180, 80};
            GuiStyle* buttons[] = {&select->GL1Tex, &select->GL2Tex, &select->GL3Tex, &select->GL4Tex, &select->GL5Tex};
            Rect* buttonR[] = {&select->GL1R, &select->GL2R, &select->GL3R, &select->GL4R, &select->GL5R};
            std::string* locks[] = {&select->lockTex2, &select->lockTex3, &select->lockTex4, &select->lockTex5};
            Rect* lockR[] = {&select->lockR2, &select->lockR3, &select->lockR4, &select->lockR5};
            for (int i = 0; i < 5; ++i) {
                *buttons[i] = {"level" + std::to_string(i + 1) + ".png", ""};
                *buttonR[i] = levelR[i];
                // Level 1 has no lock, so the lock arrays begin at level 2: i = 1 fills lockTex2
                // through locks[0].
                if (i > 0) {
                    *locks[i - 1] = "lock" + std::to_string(i + 1) + ".png";
                    *lockR[i - 1] = levelR[i];
                }
            }
            // Given a picture and a place like the others, so that its absence from the screen is
            // the select's doing and not a missing setup.
            select->GL6Tex = {"level6.png", ""};
            select->GL6R = {1050, 300, 120, 120};
        };
    }
};

// The saved keys to start from and, for levels 1 to 5 in order, whether each should be open.
struct SavedLevelKeys {
    std::map<std::string, int> keys;
    bool open[5];
};
void PrintTo(const SavedLevelKeys& c, std::ostream* os) {
    *os << "keys";
    for (const auto& [key, value] : c.keys) *os << " " << key << "=" << value;
}
struct LevelSelectKeys : LevelSelect, ::testing::WithParamInterface<SavedLevelKeys> {};

TEST_P(LevelSelectKeys, EachLevelFollowsOnlyItsOwnKey) {
    const SavedLevelKeys& c = GetParam();
    // Saved before the load, so the select finds them from its first frame.
    for (const auto& [key, value] : c.keys) PlayerPrefs::SetInt(key, value);
    load(1);
    frames();
    for (int level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        EXPECT_EQ(drew("level" + n + ".png"), c.open[level - 1]) << "level " << n;
        if (level > 1) {
            // Button and lock exclude each other: exactly one of the two pictures may show for a
            // level.
            EXPECT_EQ(drew("lock" + n + ".png"), !c.open[level - 1]) << "lock " << n;
        }
    }
    EXPECT_FALSE(drew("level6.png")) << "only five levels are offered";
    // No case saves L6, so the select has no reason to leave for the title.
    EXPECT_EQ(engine->pendingScene(), -1);
}

// Level 1 is open without a key. L3 alone opens level 3 while 2 stays locked, so levels don't
// depend on the one before. Values 2 and -1 leave a level locked: only 1 opens it.
INSTANTIATE_TEST_SUITE_P(LevelSelect, LevelSelectKeys,
                         ::testing::Values(SavedLevelKeys{{}, {true, false, false, false, false}},
                                           SavedLevelKeys{{{"L3", 1}}, {true, false, true, false, false}},
                                           SavedLevelKeys{{{"L2", 1}, {"L3", 1}, {"L4", 1}, {"L5", 1}}, {true, true, true, true, true}},
                                           SavedLevelKeys{{{"L2", 2}, {"L4", -1}, {"L5", 1}}, {true, false, false, false, true}}));

TEST_F(LevelSelect, OpenLevelsLoadTheirHuntsAndALockTakesNoPress) {
    PlayerPrefs::SetInt("L2", 1);
    PlayerPrefs::SetInt("L4", 1);
    const struct {
        int level;
        int scene;  // -1: nothing loads
    } cases[] = {{1, 2}, {2, 3}, {3, -1}, {4, 5}, {5, -1}};
    // Level n loads scene n + 1, since scenes 0 and 1 are the title and this select. The load at
    // the top of each round first runs the scene left pending by the last tap.
    for (const auto& c : cases) {
        load(1);
        frames();
        tap(levelR[c.level - 1]);
        EXPECT_EQ(engine->pendingScene(), c.scene) << "level " << c.level;
    }
    load(1);
    frames();
    tap(select->menuR);
    EXPECT_EQ(engine->pendingScene(), 0);
    load(1);
    frames();
    tap(select->nextR);
    // Next goes to the first hunt, scene 2, even though later levels are open here.
    EXPECT_EQ(engine->pendingScene(), 2);
}

TEST_F(LevelSelect, AWonLastLevelSendsTheSelectBackToTheTitle) {
    // L6 is the key won in scene 6, the hunt of level 5 and so the last one offered.
    PlayerPrefs::SetInt("L6", 1);
    load(1);
    frames();
    EXPECT_EQ(engine->pendingScene(), 0);
    PlayerPrefs::SetInt("L6", 2);
    // The title load asked for above is still pending; load lets it run first, so the -1 below
    // belongs to the new select.
    load(1);
    frames();
    EXPECT_EQ(engine->pendingScene(), -1) << "only 1 counts as won";
}

TEST_F(LevelSelect, StartAppliesTheSavedMusic) {
    for (const auto& [saved, on] : std::vector<std::pair<std::string, bool>>{{"True", true}, {"False", false}}) {
        // The setting is a string, "True" or "False", and is read when the select starts, so each
        // value needs a new load.
        PlayerPrefs::SetString("MusicOn", saved);
        load(1);
        frames();
        EXPECT_EQ(music->enabled, on) << saved;
        EXPECT_EQ(select->ab, 1);
    }
}

}  // namespace
}  // namespace hunt::test
