// The sounds each event of the game asks for, through the real executable, headless, read from the
// trace's "audio" events (clip, volume, and pos for a sound heard from a place).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/HuntProcess.h"
#include "platform/prefs/PrefsStore.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::eventsOf;
using test::HuntProcess;

// A settings file with the two switches as given ("" leaves a switch unwritten).
std::string prefsWith(HuntProcess& p, const std::string& sound, const std::string& music) {
    const std::string path = p.path("s.db");
    auto store = PrefsStore::open(path);
    if (!sound.empty()) store->setString("SoundOn", sound);
    if (!music.empty()) store->setString("MusicOn", music);
    store->save();
    return path;
}

std::vector<json> playsOf(const std::vector<json>& lines, const std::string& clip) {
    std::vector<json> out;
    for (const json& a : eventsOf(lines, "audio"))
        if (a.value("clip", "") == clip) out.push_back(a);
    return out;
}

std::set<std::string> clipsOf(const std::vector<json>& lines) {
    std::set<std::string> out;
    for (const json& a : eventsOf(lines, "audio")) out.insert(a.value("clip", ""));
    return out;
}

double distanceXZ(const json& pos, double x, double z) { return std::hypot(pos[0].get<double>() - x, pos[2].get<double>() - z); }

// The bot wins the first Jungle level: every sound of a won hunt is asked for on the way.
TEST(ScenarioSound, AWonHuntAsksForTheSoundOfEachOfItsEvents) {
    HuntProcess p;
    const std::string prefs = prefsWith(p, "True", "True");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--autoplay", "--seconds", "20", "--trace", "-",
                          "--prefs", prefs});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    for (const char* clip : {"hunt_music.wav", "ambience_jungle.wav", "footstep_ground.wav", "scope_in.wav", "scope_out.wav",
                             "shot.wav", "stag_death.wav", "win.wav"})
        EXPECT_FALSE(playsOf(lines, clip).empty()) << clip;
    EXPECT_TRUE(playsOf(lines, "lose.wav").empty());

    // The Jungle's ambience is heard in full, from its middle; the other areas', 500 units away, not at all.
    const auto jungle = playsOf(lines, "ambience_jungle.wav");
    ASSERT_EQ(jungle.size(), 1u);
    EXPECT_TRUE(jungle[0].contains("pos"));
    EXPECT_GT(jungle[0]["volume"].get<double>(), 0.5);
    for (const char* far : {"ambience_desert.wav", "ambience_mountain.wav", "ambience_snow.wav"})
        for (const json& a : playsOf(lines, far)) EXPECT_EQ(a["volume"], 0) << far;

    // A stag's death cry comes from where it fell, fainter with distance.
    for (const json& cry : playsOf(lines, "stag_death.wav")) {
        ASSERT_TRUE(cry.contains("pos"));
        EXPECT_LT(distanceXZ(cry["pos"], 0, 0), 75) << "inside the Jungle";
        EXPECT_LT(cry["volume"].get<double>(), 1.0);
    }
    // Footsteps follow the walk: several, a stride apart, none while the player stands at the start.
    EXPECT_GE(playsOf(lines, "footstep_ground.wav").size(), 3u);
}

// Level 7 left alone but for a walk: footsteps on the Desert's sand, the herd calling from where it
// roams, and the lose sting when time runs out.
TEST(ScenarioSound, ALostDesertHuntWalksOnSandHearsTheHerdAndEndsOnTheLoseSting) {
    HuntProcess p;
    const std::string prefs = prefsWith(p, "True", "True");
    p.write("walk.jsonl", "{\"at\":0.5,\"axis\":\"Vertical\",\"value\":1,\"for\":2}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "7", "--seconds", "81", "--script", p.path("walk.jsonl"),
                          "--trace", "-", "--prefs", prefs});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = HuntProcess::jsonLines(r.out);
    EXPECT_GE(playsOf(lines, "footstep_sand.wav").size(), 3u);
    EXPECT_TRUE(playsOf(lines, "footstep_ground.wav").empty());
    EXPECT_EQ(playsOf(lines, "ambience_desert.wav").size(), 1u);
    EXPECT_EQ(playsOf(lines, "lose.wav").size(), 1u);
    EXPECT_TRUE(playsOf(lines, "win.wav").empty());

    // Calls now and then (every 9 to 22 s), each from a stag of the herd, within the Desert (centre 500, 0).
    const auto calls = playsOf(lines, "stag_call.wav");
    EXPECT_GE(calls.size(), 3u);
    EXPECT_LE(calls.size(), 9u);
    for (const json& c : calls) {
        ASSERT_TRUE(c.contains("pos"));
        EXPECT_LT(distanceXZ(c["pos"], 500, 0), 75);
    }
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i]["t"].get<double>() - calls[i - 1]["t"].get<double>(), 9 - 1e-6);
}

// The switches govern every sound as the game's rules say: effects play only while "SoundOn" is
// "True"; the music is muted while "MusicOn" reads "False" (and left alone when it was never written).
TEST(ScenarioSound, TheSoundAndMusicSwitchesMuteWhatTheyGovern) {
    struct Case {
        const char* sound;
        const char* music;
        bool effects;
        double musicVolume;
    };
    const Case cases[] = {
        {"True", "True", true, 0.6},
        {"False", "True", false, 0.6},
        {"True", "False", true, 0},
        {"", "", false, 0.6},  // never written (the hunt entered without a menu): effects silent, music untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("SoundOn=") + c.sound + " MusicOn=" + c.music);
        HuntProcess p;
        const std::string prefs = prefsWith(p, c.sound, c.music);
        const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--autoplay", "--seconds", "20", "--trace", "-",
                              "--prefs", prefs});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = HuntProcess::jsonLines(r.out);
        const auto music = playsOf(lines, "hunt_music.wav");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0]["volume"], c.musicVolume);
        const std::set<std::string> clips = clipsOf(lines);
        if (c.effects)
            EXPECT_GT(clips.size(), 5u);
        else
            EXPECT_EQ(clips, std::set<std::string>{"hunt_music.wav"}) << "no effect at all, the shot included";
        EXPECT_EQ(playsOf(lines, "win.wav").size(), c.effects ? 1u : 0u);
    }
}

// Every screen's buttons click: the menu's, the touch menu's and the showroom's (UI buttons), the
// classic title's (GUI buttons); and none clicks while the sound switch is off.
TEST(ScenarioSound, EveryScreensButtonsClickWhileSoundIsOn) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* tap;  // a button's middle
        const char* object;
    };
    const Case cases[] = {
        {"the menu's play button", {"--scene", "1"}, "[640,300]", "PlayButton"},
        {"the touch menu's help button", {"--scene", "4"}, "[640,412]", "HelpButton"},
        {"the showroom's back button", {"--scene", "3"}, "[100,60]", "BackButton"},
        {"the classic title's play button", {"--classic", "--scene", "0"}, "[640,375]", "MainMenu"},
    };
    for (const Case& c : cases)
        for (const char* sound : {"True", "False"}) {
            SCOPED_TRACE(std::string(c.what) + ", SoundOn=" + sound);
            HuntProcess p;
            const std::string prefs = prefsWith(p, sound, "True");
            p.write("tap.jsonl", std::string("{\"at\":0.5,\"tap\":") + c.tap + "}\n");
            std::vector<std::string> args = {"--headless", "--seconds", "1", "--script", p.path("tap.jsonl"), "--trace", "-",
                                             "--prefs", prefs};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const auto r = p.run(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const auto clicks = playsOf(HuntProcess::jsonLines(r.out), "click.wav");
            ASSERT_EQ(clicks.size(), std::string(sound) == "True" ? 1u : 0u);
            if (!clicks.empty()) {
                EXPECT_EQ(clicks[0]["object"], c.object);
                EXPECT_EQ(clicks[0]["frame"], 31) << "in the frame of the tap's release";
            }
        }
}

}  // namespace
}  // namespace hunt
