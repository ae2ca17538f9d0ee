/*
 * Checks the hunt's referee from the first frame to the outcome: time limit and start point, win
 * and loss, the panels and the ads, the saved keys, the music switch and the buttons. A test
 * builds a scene, adds stags or leaves them out, steps frames of 1/60 s and reads the referee's
 * flags, the visible panels and the counted ads. Stags matter to every test that must keep
 * running, because a hunt without any is won in its first frame.
 */
#include "hunt/HuntFixture.h"
#include "progress/SettingsPage.h"

using namespace hunt;
using hunt::test::HuntFixture;

// The expected texts round minutes down and count seconds up from there, also below zero: -0.5 s
// is minute -1 plus 59.5 s, hence "-1:59", and -61 s is minute -2 plus 59 s, hence "-2:59".
TEST(MasterChildClock, LabelTextFromRemainingTime) {
    const std::pair<float, const char*> cases[] = {
        {80, "1:20"}, {59.5f, "0:59"}, {9, "0:09"}, {0, "0:00"}, {170, "2:50"}, {-0.5f, "-1:59"}, {-61, "-2:59"}, {600, "10:00"},
    };
    for (auto [t, text] : cases) EXPECT_EQ(MasterChild::timeText(t), text) << t;
}

// One level with the limit and start point it should get; the levels outside 1 to 24 expect the
// designer's 60 s and an unmoved player.
struct LevelStart {
    int level;
    float time;
    float startX;  // 0: the player stays where the scene put it
};
// Lets GoogleTest name the level in its messages instead of printing the struct's bytes.
void PrintTo(const LevelStart& c, std::ostream* os) {
    *os << "level " << c.level;
}
struct HuntLevelStart : HuntFixture, ::testing::WithParamInterface<LevelStart> {};

TEST_P(HuntLevelStart, TimeLimitAndStartPointFollowTheLevel) {
    const LevelStart c = GetParam();
    buildHunt(c.level);
    stag();
    frames(1);
    // The first frame both sets the limit and takes its own 1/60 s off, so level 1 reads 80 - 1/60
    // after it.
    EXPECT_NEAR(master->Levelstime, c.time - 1.0f / 60, 1e-4) << "level " << c.level;
    const vec3 p = GameObject::findWithTag("Player")->transform().position();
    // Zero in the table stands for the scene's own position, which buildHunt puts at (1, 2, 3).
    EXPECT_EQ(p.x, c.startX == 0 ? 1 : c.startX) << "level " << c.level;
    EXPECT_EQ(p.y, c.startX == 0 ? 2 : 0) << "the start point's position, not the scene's";
}

// The first and last levels of the Jungle and of the Snow are here, one or two levels in between,
// and 0 and 25 just outside the range.
INSTANTIATE_TEST_SUITE_P(HuntFixture, HuntLevelStart,
                         ::testing::Values(LevelStart{1, 80, 100}, LevelStart{6, 160, 100}, LevelStart{9, 120, 200},
                                           LevelStart{13, 70, 300}, LevelStart{19, 80, 400}, LevelStart{24, 170, 400},
                                           LevelStart{0, 60, 0}, LevelStart{25, 60, 0}),
                         [](const ::testing::TestParamInfo<LevelStart>& i) { return "Level" + std::to_string(i.param.level); });

TEST_F(HuntFixture, ClockRunsOutIntoALossWithOneAdAndNoKey) {
    buildHunt(7);
    stag();
    frames(1);
    EXPECT_EQ(master->timeLabel->text, "1:19");
    // The label counts within the area: level 7 is the first Desert level, so it shows 1.
    EXPECT_EQ(master->StagesLabel->text, "1");
    // With the frame above this makes 4799 frames, one short of the 4800 that use up 80 s.
    frames(60 * 80 - 2);  // every frame, the first included, takes 1/60 s off the clock
    EXPECT_FALSE(master->isGameOver);
    EXPECT_GT(master->Levelstime, 0);
    // Two frames, because a clock that lands exactly on 0 is not lost until the frame after.
    frames(2);
    EXPECT_TRUE(master->isGameOver);
    EXPECT_FALSE(master->isCompleted);
    frames(60);
    EXPECT_TRUE(shown("GameOver"));
    EXPECT_FALSE(shown("PlayMode"));
    EXPECT_FALSE(shown("Player"));
    EXPECT_EQ(adShows, 1);
    // DL2 is the key that winning level 7 would have written.
    EXPECT_FALSE(prefs->hasKey("DL2"));
    const float frozen = master->Levelstime;
    frames(30);
    EXPECT_EQ(master->Levelstime, frozen) << "the clock stays frozen after the loss";
}

struct HuntWin : HuntFixture, ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The key names the next level of the same area: level 17 is the fifth Mountain level, so its win
// writes ML6. Level 6 ends the Jungle and writes AllLevelsUp instead.
TEST_P(HuntWin, LastStagGoneWinsAndWritesTheNextKey) {
    const auto [level, key] = GetParam();
    buildHunt(level);
    GameObject* s = stag();
    frames(3);
    // With one stag alive the count is not zero, so three frames must pass without a win.
    EXPECT_FALSE(master->isCompleted);
    GameObject::destroy(s);
    frames(1);
    EXPECT_TRUE(master->isCompleted) << level;
    EXPECT_EQ(prefs->getInt(key), 1) << level;
    // Walks the whole store, so a stray key written beside the expected one fails the test too.
    for (const auto& [k, v] : prefs->all()) EXPECT_EQ(k, key) << "only the completion key is written for level " << level;
    frames(1);
    EXPECT_TRUE(shown("LevelComplet"));
    EXPECT_EQ(adShows, 1);
}

INSTANTIATE_TEST_SUITE_P(HuntFixture, HuntWin,
                         ::testing::Values(std::pair{1, "JL2"}, std::pair{5, "JL6"}, std::pair{6, "AllLevelsUp"}, std::pair{17, "ML6"},
                                           std::pair{23, "SL6"}),
                         [](const ::testing::TestParamInfo<std::pair<int, const char*>>& i) { return "Level" + std::to_string(i.param.first); });

// The loss needs a clock below zero, not at zero. Level 0 keeps the value set here, since a
// catalogue level would replace it in the first frame.
TEST_F(HuntFixture, ExactlyZeroDecidesNothingUntilTheNextFrame) {
    buildHunt(0);
    stag();
    master->Levelstime = static_cast<float>(1.0 / 60);  // one frame's time: the clock lands on 0 exactly
    frames(1);
    EXPECT_EQ(master->Levelstime, 0.0f);
    EXPECT_FALSE(master->isGameOver);
    EXPECT_FALSE(master->isCompleted);
    frames(1);
    EXPECT_TRUE(master->isGameOver);
}

// Both outcomes fall due in one frame: the clock goes from 0.001 to about -0.016 while the stag
// count drops to zero. The loss has to be decided first and must shut out the win.
TEST_F(HuntFixture, LossComesBeforeWinInTheSameFrame) {
    buildHunt(1, 60);
    GameObject* s = stag();
    master->Levelstime = 0.001f;
    // Has to precede the first frame, which would otherwise put level 1's 80 s over the 0.001 set
    // above.
    GameMaster::LevelNo = 0;  // keep the designer's time
    frames(0);
    GameObject::destroy(s);
    frames(1);  // the subtraction takes the clock below 0 in the frame the last stag went
    EXPECT_TRUE(master->isGameOver);
    EXPECT_FALSE(master->isCompleted);
}

// The pause panel's Settings opens the settings page in its place; resuming (the panel's Resume or
// the pause key) closes it, and the page opens over nothing but the pause panel.
TEST_F(HuntFixture, SettingsOpenOverThePausePanelAndCloseOnResume) {
    buildHunt(2);
    stag();
    GameObject* holder = make("SettingsPage");
    GameObject* page = make("Settings", holder);
    auto* settings = holder->addComponent<SettingsPage>();
    settings->page = page;
    master->settings = settings;
    frames(2);
    // Asked for during play, the request must have no effect; the same call after PauSe opens the
    // page.
    master->Settings();
    frames(1);
    EXPECT_FALSE(settings->isOpen) << "not while the hunt runs";
    master->PauSe();
    frames(1);
    master->Settings();
    frames(1);
    EXPECT_TRUE(shown("Settings"));
    EXPECT_FALSE(shown("Pause")) << "the page takes the pause panel's place";
    // Closing the page by itself returns to the pause panel, and the hunt stays paused.
    settings->Close();
    frames(1);
    EXPECT_TRUE(shown("Pause"));
    master->Settings();
    frames(1);
    // The key arrives while the page covers the pause panel, so one press has to undo both.
    pressKey(MasterChild::kPauseKey);
    EXPECT_FALSE(master->isPaused);
    EXPECT_FALSE(shown("Settings")) << "resuming closes the page";
}

// An ad is offered once per latch: pausing closes the latch, so the 30 frames that follow add no
// second ad, and Resume opens it again for the next pause. A win that comes during a pause finds
// it closed, so the count stays at 2.
TEST_F(HuntFixture, PauseFreezesTheClockOffersOneAdAndAWinStillCounts) {
    buildHunt(2);
    GameObject* s = stag();
    frames(2);
    master->PauSe();
    const float t = master->Levelstime;
    frames(30);
    EXPECT_EQ(master->Levelstime, t);
    EXPECT_EQ(adShows, 1);
    EXPECT_TRUE(shown("Pause"));
    EXPECT_FALSE(shown("PauseButton"));
    EXPECT_FALSE(shown("TouchControls"));
    master->Resume();
    frames(1);
    EXPECT_FALSE(shown("Pause"));
    EXPECT_TRUE(shown("PlayMode"));
    master->PauSe();
    frames(1);
    EXPECT_EQ(adShows, 2) << "each pause offers one ad after a resume";
    GameObject::destroy(s);
    frames(1);
    EXPECT_TRUE(master->isCompleted) << "the count goes on while paused";
    EXPECT_EQ(prefs->getInt("JL3"), 1);
    EXPECT_EQ(adShows, 2) << "the latch is still down from the pause";
}

// The panels the referee switches; at most one of them shows at a time.
constexpr const char* kPanels[] = {"Pause", "GameOver", "LevelComplet", "Escape"};

// A win recorded while paused is final: its panel replaces the pause panel, and a Resume that
// still arrives (a tap on the panel drawn the frame before) neither resumes nor re-arms the ad.
TEST_F(HuntFixture, AWinWhilePausedShowsItsPanelAloneAndResumeIsGone) {
    buildHunt(2);
    GameObject* s = stag();
    frames(2);
    master->PauSe();
    frames(2);
    // The stag goes while the pause panel is up, so the win has to take the panel over without a
    // Resume in between.
    GameObject::destroy(s);
    frames(2);
    ASSERT_TRUE(master->isCompleted);
    for (const char* panel : kPanels) EXPECT_EQ(shown(panel), std::string(panel) == "LevelComplet") << panel;
    EXPECT_EQ(adShows, 1);
    master->Resume();
    frames(2);
    for (const char* panel : kPanels) EXPECT_EQ(shown(panel), std::string(panel) == "LevelComplet") << panel;
    EXPECT_EQ(adShows, 1) << "no second ad for a Resume the won hunt does not offer";
    EXPECT_EQ(prefs->getInt("JL3"), 1);
}

// Escape opens the quit prompt over every state; while it is up it is the only panel, and No gives
// the state back: the prompt hidden and that state's own panel (none while playing) showing alone.
struct QuitPromptOver {
    const char* state;
    const char* panel;  // the state's own panel; "" while playing
};
void PrintTo(const QuitPromptOver& c, std::ostream* os) {
    *os << c.state;
}
struct HuntQuitPrompt : HuntFixture, ::testing::WithParamInterface<QuitPromptOver> {};

// Brings the hunt into the named state, opens the prompt with the key, answers No and compares the
// four panels before and after.
TEST_P(HuntQuitPrompt, NoAtTheQuitPromptGivesBackTheStateUnderIt) {
    const QuitPromptOver c = GetParam();
    const std::string state = c.state;
    // The lost case gets 0.01 s, less than one frame, so its first frame ends the hunt. Level 0
    // keeps such a designer's time.
    buildHunt(0, state == "lost" ? 0.01f : 60);
    // Leaving out the stag is what makes the won case: an empty hunt is won at once.
    if (state != "won") stag();
    frames(2);
    if (state == "paused") master->PauSe();
    frames(2);
    input->next().keys.insert("Escape");
    frames(3);  // at least one fixed step sees the key
    input->next().keys.erase("Escape");
    frames(1);
    ASSERT_TRUE(master->isEscaped) << c.state;
    for (const char* panel : kPanels) EXPECT_EQ(shown(panel), std::string(panel) == "Escape") << c.state << ": " << panel;
    master->No();
    frames(2);
    // The empty name of the playing case equals none of the four, so there every panel must be
    // hidden.
    for (const char* panel : kPanels) EXPECT_EQ(shown(panel), panel == std::string(c.panel)) << c.state << ": " << panel;
    EXPECT_EQ(shown("PlayMode"), state == "playing") << c.state;
}

INSTANTIATE_TEST_SUITE_P(HuntFixture, HuntQuitPrompt,
                         ::testing::Values(QuitPromptOver{"playing", ""}, QuitPromptOver{"paused", "Pause"},
                                           QuitPromptOver{"won", "LevelComplet"}, QuitPromptOver{"lost", "GameOver"}),
                         [](const ::testing::TestParamInfo<QuitPromptOver>& i) { return std::string(i.param.state); });

TEST_F(HuntFixture, EscapeHeldOpensTheQuitPromptOverAWonHunt) {
    buildHunt(3);
    frames(1);  // no stags: won at the end of the first frame
    EXPECT_TRUE(master->isCompleted);
    input->next().keys.insert("Escape");
    frames(3);  // at least one fixed step sees the key
    input->next().keys.erase("Escape");
    frames(1);
    EXPECT_TRUE(master->isEscaped);
    EXPECT_TRUE(shown("Escape"));
    // Counted with the prompt up, so the check below sees just the ad that No brings.
    const int ads = adShows;
    master->No();
    frames(1);
    EXPECT_FALSE(master->isEscaped);
    EXPECT_TRUE(shown("LevelComplet"));
    EXPECT_EQ(adShows, ads + 1) << "No re-arms the latch, so the outcome offers another ad";
}

struct SavedMusic {
    const char* saved;  // nullptr: never written
    bool startMuted;
    bool playingMute;
    bool pausedMute;
};
void PrintTo(const SavedMusic& c, std::ostream* os) {
    *os << "MusicOn " << (c.saved ? c.saved : "missing") << (c.startMuted ? ", muted at the start" : "");
}
struct HuntMusic : HuntFixture, ::testing::WithParamInterface<SavedMusic> {};

// "True" plays during the hunt and mutes in the pause, and "False" mutes in both. Any other text,
// or no key, leaves the source as it started, even in the pause.
TEST_P(HuntMusic, FollowsTheSavedSettingOnlyWhenItIsTrueOrFalse) {
    const SavedMusic c = GetParam();
    if (c.saved) prefs->setString("MusicOn", c.saved);
    buildHunt(1);
    stag();
    // Set before the first frame, opposite to the expected result for "True" and "False", so a
    // referee that did nothing would fail those cases.
    music->mute = c.startMuted;
    frames(1);
    EXPECT_EQ(music->mute, c.playingMute) << (c.saved ? c.saved : "missing");
    master->PauSe();
    frames(1);
    EXPECT_EQ(music->mute, c.pausedMute) << (c.saved ? c.saved : "missing");
}

INSTANTIATE_TEST_SUITE_P(HuntFixture, HuntMusic,
                         ::testing::Values(SavedMusic{"True", true, false, true}, SavedMusic{"False", false, true, true},
                                           SavedMusic{"maybe", true, true, true}, SavedMusic{"maybe", false, false, false},
                                           SavedMusic{nullptr, false, false, false}));

TEST_F(HuntFixture, ButtonsMoveBetweenScenesAndOpenTheStorePage) {
    buildHunt(4);
    // No stag was added, so the hunt is already won when the buttons are used.
    frames(1);
    std::vector<std::string> urls;
    struct UrlSink : EventSink {
        // A local struct cannot use the test's local variables, so it gets a pointer to the list.
        std::vector<std::string>* urls;
        void event(std::string_view name, std::span<const EventField> f) override {
            if (name == "url") urls->push_back(std::get<std::string>(f[0].value));
        }
    } sink;
    sink.urls = &urls;
    engine->addSink(&sink);
    BuildSettings::set("storeAppId", "com.example.hunt game");
    master->StoreApps();
    ASSERT_EQ(urls.size(), 1u);
    // The space in the id must arrive as %20.
    EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=com.example.hunt%20game");
    // Nothing steps a frame from here on, so the scene change stays pending and menu() can replace
    // it.
    master->nextLevel();
    EXPECT_EQ(MenuManager::SceneSelection, 1);
    EXPECT_EQ(engine->pendingScene(), 1);
    master->menu();
    EXPECT_EQ(MenuManager::SceneSelection, 0);
    EXPECT_EQ(engine->pendingScene(), 0);
    master->Yes();
    EXPECT_TRUE(engine->quitRequested());
    // The engine belongs to the fixture and outlives this local sink, so it must let go of it
    // before the test returns.
    engine->removeSink(&sink);
}
