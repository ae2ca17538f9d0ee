// The touch menu: its switch buttons, its panels and its store link.
#include <functional>

#include "MenuFixture.h"
#include "menu/MenuRuvo.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIWidget.h"

using namespace hunt;
using hunt::test::MenuFixture;

namespace {

const char* const kSwitches[] = {"Button-music-on", "Button-music-off", "Button-sound-on", "Button-sound-off"};
const char* const kPanels[] = {"Main-Menu", "Panel-Help", "Panel-quit"};

// The switches start at alpha 0.5, while a press writes 0 or 1 to its own pair, so a widget that
// was left alone can be told from one that was set. For the panels the tests read which way each
// tween was sent, not the scale it reached.
struct TouchMenu : MenuFixture {
    MenuRuvo* ruvo = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        GameObject* o = make("MenuRuvo");
        ruvo = o->addComponent<MenuRuvo>();
        music = o->addComponent<AudioSource>();
        for (const char* name : kSwitches) make(name)->addComponent<UIWidget>()->alpha = 0.5f;
        for (const char* name : kPanels) {
            auto* t = make(name)->addComponent<TweenScale>();
            t->from = vec3(0);
            t->to = vec3(1);
        }
    }
    std::vector<float> alphas() {
        std::vector<float> out;
        for (const char* name : kSwitches) out.push_back(named(name)->getComponent<UIWidget>()->alpha);
        return out;
    }
    std::vector<int> directions() {
        std::vector<int> out;
        for (const char* name : kPanels) out.push_back(named(name)->getComponent<TweenScale>()->direction);
        return out;
    }
};

}  // namespace

TEST_F(TouchMenu, StartNormalisesAndLeavesTheLooksAlone) {
    // MusicOn is stored as False beforehand and must survive the first frame, while SoundOn, which
    // this test never sets, must come out as True. With mute cleared against a stored False,
    // applying the setting at start would flip it and fail the last check.
    prefs->setString("MusicOn", "False");
    music->mute = false;
    frames(1);
    EXPECT_EQ(prefs->getString("SoundOn"), "True");
    EXPECT_EQ(prefs->getString("MusicOn"), "False");
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(alphas(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(music->mute) << "start does not apply the music setting";
}

struct SwitchPress {
    void (MenuRuvo::*handler)();
    const char* name;
    const char* key;
    const char* before;
    const char* after;
    int saves;
    std::vector<float> alphas;  // music on, music off, sound on, sound off
    int muted;                  // -1: left as it was (false)
};
void PrintTo(const SwitchPress& c, std::ostream* os) {
    *os << c.name << " with " << c.key << " = " << c.before;
}
// A handler is named after the state its button shows, and pressing it stores the opposite.
// MusicOn over True stores False, saves once, turns its pair to 0 and 1 and mutes; over False it
// still swaps the pair but saves nothing and leaves mute alone. SoundOff saves whatever was stored
// before.
const SwitchPress kSwitchPressTable[] = {
    {&MenuRuvo::MusicOn, "MusicOn", "MusicOn", "True", "False", 1, {0, 1, 0.5f, 0.5f}, 1},
    {&MenuRuvo::MusicOn, "MusicOn", "MusicOn", "False", "False", 0, {0, 1, 0.5f, 0.5f}, -1},
    {&MenuRuvo::MusicOff, "MusicOff", "MusicOn", "False", "True", 1, {1, 0, 0.5f, 0.5f}, 0},
    {&MenuRuvo::MusicOff, "MusicOff", "MusicOn", "True", "True", 0, {1, 0, 0.5f, 0.5f}, -1},
    {&MenuRuvo::SoundOn, "SoundOn", "SoundOn", "True", "False", 1, {0.5f, 0.5f, 0, 1}, -1},
    {&MenuRuvo::SoundOn, "SoundOn", "SoundOn", "False", "False", 0, {0.5f, 0.5f, 0, 1}, -1},
    {&MenuRuvo::SoundOff, "SoundOff", "SoundOn", "False", "True", 1, {0.5f, 0.5f, 1, 0}, -1},
    {&MenuRuvo::SoundOff, "SoundOff", "SoundOn", "True", "True", 1, {0.5f, 0.5f, 1, 0}, -1},  // saves anyway
    {&MenuRuvo::SoundOff, "SoundOff", "SoundOn", "odd", "True", 1, {0.5f, 0.5f, 1, 0}, -1},
};
struct TouchMenuSwitch : TouchMenu, ::testing::WithParamInterface<SwitchPress> {};

TEST_P(TouchMenuSwitch, SwitchButtonsSwapTheirPairAndStoreOnlyFromTheStateTheyShow) {
    const SwitchPress& c = GetParam();
    // Start saves settings of its own, so it has to run before the case's value is stored and the
    // save count is taken.
    frames(1);
    prefs->setString(c.key, c.before);
    music->mute = false;
    const int before = saves;
    std::invoke(c.handler, *ruvo);
    const auto what = ::testing::Message() << c.name << " with " << c.key << " = " << c.before;
    EXPECT_EQ(prefs->getString(c.key), c.after) << what;
    EXPECT_EQ(saves - before, c.saves) << what;
    EXPECT_EQ(alphas(), c.alphas) << what;
    // Only 1 expects a muted source; 0 and -1 both expect false, which is what mute was set to
    // before the press.
    EXPECT_EQ(music->mute, c.muted == 1) << what;
}

INSTANTIATE_TEST_SUITE_P(TouchMenu, TouchMenuSwitch, ::testing::ValuesIn(kSwitchPressTable));

TEST_F(TouchMenu, PanelsGrowAndShrinkByHandlerAndEscape) {
    // Steps share one menu and run in order, each starting from the panels the last one left: help
    // hides the main menu, and back then has to bring it up again.
    struct Step {
        const char* what;
        void (MenuRuvo::*handler)();  // null: Escape goes down this frame
        std::vector<int> directions;  // Main-Menu, Panel-Help, Panel-quit: 1 shown, -1 hidden
    };
    const Step steps[] = {
        {"help", &MenuRuvo::HelpGame, {-1, 1, -1}},
        {"back", &MenuRuvo::Back, {1, -1, -1}},
        {"escape", nullptr, {-1, -1, 1}},
        {"no", &MenuRuvo::noQuit, {1, -1, -1}},
    };
    frames(1);
    for (const Step& s : steps) {
        if (s.handler) {
            std::invoke(s.handler, *ruvo);
        } else {
            input->next().keys.insert("Escape");
            frames(1);
            input->next().keys.erase("Escape");
        }
        EXPECT_EQ(directions(), s.directions) << s.what;
    }
    // Held on, Escape acts once: the quit page is not re-shown after No while it stays down.
    input->next().keys.insert("Escape");
    frames(1);
    ruvo->noQuit();
    frames(2);
    EXPECT_EQ(directions(), (std::vector<int>{1, -1, -1}));
}

TEST_F(TouchMenu, NoQuitAppliesTheMusicSetting) {
    const std::pair<const char*, bool> cases[] = {{"True", false}, {"False", true}};
    for (auto [saved, muted] : cases) {
        frames(1);
        prefs->setString("MusicOn", saved);
        // Mute starts opposite to the expected result, so the check passes only if noQuit writes
        // it: for True it starts muted and must be cleared.
        music->mute = !muted;
        ruvo->noQuit();
        EXPECT_EQ(music->mute, muted) << saved;
    }
    prefs->setString("MusicOn", "odd");
    music->mute = true;
    ruvo->music();
    EXPECT_TRUE(music->mute) << "an odd value leaves the music alone";
}

TEST_F(TouchMenu, PlayStoreAndQuit) {
    frames(1);
    ruvo->MoreGames();
    // The ampersand inside the id is escaped as %26 so that it does not end the parameter; the
    // plain one before hl starts the next.
    EXPECT_EQ(urls, std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Hunt%20Games%20%26%20Co&hl=en"});
    ruvo->PlayGame();
    EXPECT_EQ(engine->pendingScene(), 1);
    ruvo->QuitTheGame();
    EXPECT_TRUE(engine->quitRequested());
}
