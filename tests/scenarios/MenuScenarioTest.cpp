// The menu, the showroom and the touch menu through the real executable, headless, as a tester
// reads them in the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::eventsOf;
using test::ContentBreak;
using test::expectContentCheckRefuses;
using test::HuntProcess;


using test::objectNamed;

// An object whose dump has no "active" field counts as inactive.
bool active(const json& state, const std::string& name) { return objectNamed(state, name).value("active", false); }

// Straight-line distance between two dumped positions, height included: [0, 0, 0] and [3, 0, 4]
// are 5 apart.
float distance(const json& a, const json& b) {
    float d = 0;
    for (int i = 0; i < 3; ++i) d += (a[i].get<float>() - b[i].get<float>()) * (a[i].get<float>() - b[i].get<float>());
    return std::sqrt(d);
}

// Play sits at [490, 260, 300, 80] on the 1280x800 reference screen (the default screen size).
const char* const kTapPlay = "\"tap\":[640,300]";

TEST(ScenarioMenu, AFreshInstallStartsWithBothSwitchesOnAndOnlyTheFirstLevelsOpen) {
    HuntProcess p;
    // The run begins at the first scene, and the menu starts at frame 361, just after 6 s. A tap
    // at 7 s therefore finds it ready; an earlier one could land on the screen before it.
    p.write("play.jsonl", std::string("{\"at\":7,") + kTapPlay + "}\n{\"at\":7.5,\"dump\":true}\n");
    const auto r = p.run({"--headless", "--seconds", "8", "--script", p.path("play.jsonl"), "--trace", "-", "--prefs", p.path("fresh.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);

    // The first menu start writes both switches, each followed by a save, and nothing else.
    const auto prefs = eventsOf(lines, "prefs");
    // The order is write, save, write, save. The count covers the whole run, so opening the level
    // selection with Play must not write anything either.
    ASSERT_EQ(prefs.size(), 4u) << r.out;
    EXPECT_EQ(prefs[0]["key"], "SoundOn");
    EXPECT_EQ(prefs[0]["value"], "True");
    EXPECT_EQ(prefs[1]["save"], true);
    EXPECT_EQ(prefs[2]["key"], "MusicOn");
    EXPECT_EQ(prefs[2]["value"], "True");
    EXPECT_EQ(prefs[3]["save"], true);
    EXPECT_EQ(prefs[0]["frame"], 361) << "at the menu's start, the frame after it loads";
    const auto ads = eventsOf(lines, "ad");
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.back()["action"], "init");
    EXPECT_EQ(ads.back()["testMode"], false);

    const auto states = eventsOf(lines, "state");
    // One state is the dump at 7.5 s and the other the final one at 8 s. Both go through the same
    // checks, so the selection has to stay as it opened.
    ASSERT_EQ(states.size(), 2u);
    for (const json& s : states) {
        EXPECT_EQ(s["scene"]["name"], "Menu");
        EXPECT_EQ(s["prefs"]["SoundOn"], "True");
        EXPECT_EQ(s["prefs"]["MusicOn"], "True");
        const json& sound = objectNamed(s, "SoundLabel")["components"]["UILabel"];
        const json& music = objectNamed(s, "MusicLabel")["components"]["UILabel"];
        EXPECT_EQ(sound["text"], "Sound On");
        // Red, green, blue, alpha: opaque green for a switch that is on. Json numbers compare by
        // value, so these integers also match a colour traced as 1.0.
        EXPECT_EQ(sound["color"], json({0, 1, 0, 1}));
        EXPECT_EQ(music["text"], "Music On");
        EXPECT_EQ(music["color"], json({0, 1, 0, 1}));
        EXPECT_EQ(s["statics"]["SceneSelection"], 1) << "Play opened the level selection";
        EXPECT_TRUE(active(s, "LevelSelection"));
        EXPECT_FALSE(active(s, "MainMenu"));
        EXPECT_TRUE(active(s, "Jungle-Levels"));
        EXPECT_TRUE(active(s, "JLevel1"));
        // Locks are numbered one behind the levels they cover: JLock1 stands for JLevel2, and so
        // on to JLock5 for JLevel6. Level 1 has none.
        for (int k = 2; k <= 6; ++k) {
            EXPECT_FALSE(active(s, "JLevel" + std::to_string(k))) << k;
            EXPECT_TRUE(active(s, "JLock" + std::to_string(k - 1))) << k;
        }
        EXPECT_FALSE(objectNamed(s, "MenuManager")["components"]["AudioSource"]["mute"]) << "the music plays";
    }
}

TEST(ScenarioMenu, WinningJungleOneOpensLevelTwoInTheLevelSelection) {
    HuntProcess p;
    // The hunt is won at 1 s and left at 1.5 s, and Play is tapped at 2 s in the menu that
    // follows. Win and menu share one process, so the menu must pick up the new key without a
    // restart.
    p.write("win.jsonl", std::string("{\"at\":1,\"remove\":\"Enemy\",\"tag\":true}\n"
                                     "{\"at\":1.5,\"call\":\"MasterChild.nextLevel\"}\n"
                                     "{\"at\":2,") + kTapPlay + "}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "2.5", "--script", p.path("win.jsonl"),
                          "--trace", "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    const auto scenes = eventsOf(lines, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Menu");
    const json& s = lines.back();
    ASSERT_EQ(s["event"], "state");
    EXPECT_EQ(s["prefs"]["JL2"], 1);
    EXPECT_TRUE(active(s, "LevelSelection"));
    EXPECT_TRUE(active(s, "JLevel2")) << "level 2 is open";
    // Level 2 loses its lock while level 3 keeps its own, JLock2: one win opens exactly the next
    // level.
    EXPECT_FALSE(active(s, "JLock1"));
    EXPECT_FALSE(active(s, "JLevel3"));
    EXPECT_TRUE(active(s, "JLock2"));
}

TEST(ScenarioMenu, TheDesertButtonCarriesTheCameraToTheDesertStation) {
    HuntProcess p;
    p.write("desert.jsonl", std::string("{\"at\":0.5,") + kTapPlay + "}\n{\"at\":1,\"call\":\"CamRotate.Desert\"}\n");
    const auto r = p.run({"--headless", "--scene", "Menu", "--seconds", "4", "--script", p.path("desert.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    const json& s = lines.back();
    // The level page on show is kept as a number, and 2 goes with the Desert page; the two page
    // objects below must agree with it.
    EXPECT_EQ(objectNamed(s, "MenuManager")["components"]["MenuManager"]["SwapeLevels"], 2);
    EXPECT_TRUE(active(s, "Desert-Levels"));
    EXPECT_FALSE(active(s, "Jungle-Levels"));
    EXPECT_TRUE(active(s, "GoHunting"));
    const json& camera = objectNamed(s, "MenuCamera");
    // Three seconds of gliding: beside the station, a little behind it on the slow orbit.
    EXPECT_LT(distance(camera["pos"], objectNamed(s, "DesertPos")["pos"]), 1.5f) << camera["pos"];
    // The far check gives the near one its meaning: the stations are so far apart that a camera
    // which never left the Jungle couldn't pass both.
    EXPECT_GT(distance(camera["pos"], objectNamed(s, "JunglePos")["pos"]), 100.0f);
}

TEST(ScenarioMenu, FiveStepsRoundTheShowroomReturnToTheFirstRifle) {
    HuntProcess p;
    std::string script;
    // The calls fall at 0.2, 0.4, 0.6, 0.8 and 1.0 s. The dump added below is written last but
    // carries its own time, 0.7 s, between the third call and the fourth.
    for (int i = 0; i < 5; ++i) script += "{\"at\":" + std::to_string(0.2 + 0.2 * i) + ",\"call\":\"GunStoreManager.Next\"}\n";
    script += "{\"at\":0.7,\"dump\":true}\n";  // after three steps
    p.write("next.jsonl", script);
    const auto r = p.run({"--headless", "--scene", "3", "--seconds", "2", "--script", p.path("next.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto states = eventsOf(HuntProcess::jsonLines(r.out), "state");
    ASSERT_EQ(states.size(), 2u);
    // Counting starts at 1, so three steps give 4. Five steps would give 6, and with five rifles
    // that wraps back to 1.
    EXPECT_EQ(objectNamed(states[0], "GunStore")["components"]["GunStoreManager"]["GunNo"], 4);
    const json& last = states[1];
    EXPECT_EQ(objectNamed(last, "GunStore")["components"]["GunStoreManager"]["GunNo"], 1);
    int enlarged = 0;
    for (const char* rifle : {"M24", "M24_Semi", "Sniper", "awp", "futuristic"})
        enlarged += objectNamed(last, rifle)["components"]["TweenScale"]["factor"] == 1;
    EXPECT_EQ(enlarged, 1);
    // The sum shows that one rifle is enlarged, and this line shows which one.
    EXPECT_EQ(objectNamed(last, "M24")["components"]["TweenScale"]["factor"], 1);
    EXPECT_EQ(objectNamed(last, "M24Des")["components"]["TweenPosition"]["factor"], 1);
}

// Stepping round the showroom, the lamp that is on is the one over the rifle whose description
// shows, and the view stands in front of that rifle (it is in the middle of the screen); every
// other lamp is off.
TEST(ScenarioMenu, TheShowroomLightsAndCentresTheRifleWhoseDescriptionShows) {
    // These arrays run in parallel: index i is rifle i + 1, its description, Lamp(i + 1) and GunNo
    // i + 1. The description names don't all follow from the rifle names, so a new rifle needs an
    // entry in both arrays.
    const char* const rifles[] = {"M24", "M24_Semi", "Sniper", "awp", "futuristic"};
    const char* const descriptions[] = {"M24Des", "M24_SemiDes", "SniperDes", "AwpDes", "FutusDes"};
    // The empty first step makes no call and just dumps the showroom as it opens. The three Prev
    // steps from rifle 3 pass 2 and 1 and then wrap to 5, so the backward wrap is covered too.
    const char* const steps[] = {"", "Next", "Next", "Prev", "Prev", "Prev"};  // rifles 1, 2, 3, 2, 1, 5
    HuntProcess p;
    std::string script;
    // Step i acts at 0.2 + 1.2 * i and is dumped 1.1 s later, when its movement should be over.
    // The last step acts at 6.2 s and is dumped at 7.3 s, before the run ends at 7.6 s.
    for (int i = 0; i < 6; ++i) {
        if (*steps[i]) script += "{\"at\":" + std::to_string(0.2 + 1.2 * i) + ",\"call\":\"GunStoreManager." + steps[i] + "\"}\n";
        script += "{\"at\":" + std::to_string(1.3 + 1.2 * i) + ",\"dump\":true}\n";
    }
    p.write("steps.jsonl", script);
    const auto r = p.run({"--headless", "--scene", "3", "--seconds", "7.6", "--script", p.path("steps.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto states = eventsOf(HuntProcess::jsonLines(r.out), "state");
    // Six dumps and the state every run ends with.
    ASSERT_EQ(states.size(), 7u);
    states.pop_back();  // the final one
    const int expected[] = {1, 2, 3, 2, 1, 5};
    for (size_t k = 0; k < states.size(); ++k) {
        const json& state = states[k];
        SCOPED_TRACE("after step " + std::to_string(k));
        std::vector<int> shown, lit;
        // Both lists are built in rifle order with numbers from 1, so they can be compared
        // directly with each other and with GunNo.
        for (int i = 0; i < 5; ++i) {
            if (objectNamed(state, descriptions[i])["components"]["TweenPosition"]["factor"] == 1) shown.push_back(i + 1);
            const json& lamp = objectNamed(state, "Lamp" + std::to_string(i + 1));
            if (lamp["components"]["SpotLight"]["intensity"].get<double>() > 0) lit.push_back(i + 1);
            EXPECT_NEAR(lamp["pos"][0].get<double>(), objectNamed(state, rifles[i])["pos"][0].get<double>(), 1e-3)
                << "lamp " << i + 1 << " hangs over its rifle";
        }
        // An ASSERT, because shown[0] is used as an index below and an empty list has no first
        // element.
        ASSERT_EQ(shown, std::vector<int>{expected[k]}) << "one description shows";
        EXPECT_EQ(objectNamed(state, "GunStore")["components"]["GunStoreManager"]["GunNo"], expected[k]);
        EXPECT_EQ(lit, shown) << "the lamp over the rifle whose description shows, and no other";
        const double rifleX = objectNamed(state, rifles[shown[0] - 1])["pos"][0].get<double>();
        // The camera may be 0.05 off the rifle's x, while the lamps above are held to 0.001.
        EXPECT_NEAR(objectNamed(state, "ShowroomCamera")["pos"][0].get<double>(), rifleX, 0.05) << "the view in front of it";
    }
}

TEST(ScenarioMenu, TheTouchMenuRunsAsItsOwnSceneAndEscapeAsksToQuit) {
    HuntProcess p;
    p.write("esc.jsonl", "{\"at\":0.5,\"key\":\"Escape\"}\n");
    const auto r = p.run({"--headless", "--scene", "TouchMenu", "--seconds", "1.5", "--script", p.path("esc.jsonl"), "--trace", "-",
                          "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    ASSERT_FALSE(eventsOf(lines, "scene").empty());
    // The scene is asked for by name and traced by number; being first in the trace, it ran with
    // no other menu before it.
    EXPECT_EQ(eventsOf(lines, "scene")[0]["index"], 4);
    const json& s = lines.back();
    // With no other scene before it, the touch menu has to set up both switches itself.
    EXPECT_EQ(s["prefs"]["SoundOn"], "True");
    EXPECT_EQ(s["prefs"]["MusicOn"], "True");
    // A factor of 1 is a panel fully open and 0 one fully closed. Escape comes at 0.5 s, which
    // leaves a second for the quit panel to open and the main one to close.
    EXPECT_EQ(objectNamed(s, "Panel-quit")["components"]["TweenScale"]["factor"], 1);
    EXPECT_EQ(objectNamed(s, "Main-Menu")["components"]["TweenScale"]["factor"], 0);
    EXPECT_EQ(objectNamed(s, "Panel-Help")["components"]["TweenScale"]["factor"], 0);
}

TEST(ScenarioMenu, AMenuSceneMissingANamedObjectFailsTheContentCheckNamingIt) {
    // Each row changes a single name or tag and ends with the one the check must report. "Awp" and
    // "Panel-Quit" differ from the wanted names in one letter's case, so the lookup has to be
    // case-sensitive. The menuCam row leaves its object in place and takes away only the tag.
    const ContentBreak cases[] = {
        {"scenes/menu.json", "\"name\": \"JLock3\"", "\"name\": \"JLock03\"", "JLock3"},
        {"scenes/menu.json", "\"name\": \"HuntingStart\"", "\"name\": \"HuntStart\"", "HuntingStart"},
        {"scenes/menu.json", "\"tag\": \"menuCam\"", "\"tag\": \"MainCamera\"", "menuCam"},
        {"scenes/menu.json", "\"name\": \"CamP2\"", "\"name\": \"CamP02\"", "CamP2"},
        {"scenes/gunstore.json", "\"name\": \"awp\"", "\"name\": \"Awp\"", "awp"},
        {"scenes/touchmenu.json", "\"name\": \"Panel-quit\"", "\"name\": \"Panel-Quit\"", "Panel-quit"},
    };
    for (const ContentBreak& c : cases) expectContentCheckRefuses(c);
}

}  // namespace
}  // namespace hunt
