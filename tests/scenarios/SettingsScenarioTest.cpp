// The settings page through the real executable: a player opens it from the menu, moves every
// slider and flips every switch with taps, quits; the next run finds every value kept, and the
// bot still wins a hunt under them (inverted look, left hand, other sensitivities and sizes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt {
namespace {

using nlohmann::json;
using test::HuntProcess;
using test::objectNamed;

TEST(ScenarioSettings, EverySettingChangedByTapsIsKeptAndTheBotStillWins) {
    HuntProcess p;
    // At 1280 by 800 a pixel is a reference unit: the sliders' rows lie 66 apart from y 130, the
    // switches two to a row from y 466.
    std::string script = "{\"at\":1,\"call\":\"SettingsPage.Open\"}\n";
    double at = 1.5;
    auto tap = [&](int x, int y) {
        script += "{\"at\":" + std::to_string(at) + ",\"tap\":[" + std::to_string(x) + "," + std::to_string(y) + "]}\n";
        at += 0.25;
    };
    tap(583, 156);   // look sensitivity 50 %
    tap(779, 222);   // scope sensitivity 200 %
    tap(905, 288);   // control size 130 %
    tap(640, 354);   // control opacity 40 %
    tap(714, 420);   // gyroscope sensitivity 150 %
    tap(430, 495);   // invert vertical look: on
    tap(850, 495);   // left-handed: on
    tap(430, 563);   // gyroscope aim: on
    tap(850, 563);   // show stag calls: on (sound is still on, so it read off)
    tap(430, 631);   // sound: off
    tap(850, 631);   // music: off
    p.write("s.jsonl", script);
    auto r = p.run({"--headless", "--scene", "1", "--seconds", std::to_string(at + 0.5), "--script", p.path("s.jsonl"), "--trace",
                    "-", "--prefs", p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    json state = HuntProcess::jsonLines(r.out).back();
    EXPECT_FALSE(objectNamed(state, "MainMenu")["active"]) << "the main menu hides under the page";

    // The next run: the bot hunts level 1 under every value the page wrote.
    r = p.run({"--headless", "--scene", "2", "--level", "1", "--autoplay", "--seconds", "40", "--trace", "-", "--prefs",
               p.path("s.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    state = HuntProcess::jsonLines(r.out).back();
    const json& prefs = state["prefs"];
    EXPECT_EQ(prefs["LookSensitivity"], 50);
    EXPECT_EQ(prefs["ScopeSensitivity"], 200);
    EXPECT_EQ(prefs["ControlSize"], 130);
    EXPECT_EQ(prefs["ControlOpacity"], 40);
    EXPECT_EQ(prefs["GyroSensitivity"], 150);
    EXPECT_EQ(prefs["InvertLook"], 1);
    EXPECT_EQ(prefs["LeftHanded"], 1);
    EXPECT_EQ(prefs["GyroAim"], 1);
    EXPECT_EQ(prefs["CallIndicator"], 1);
    EXPECT_EQ(prefs["SoundOn"], "False");
    EXPECT_EQ(prefs["MusicOn"], "False");
    const json& controls = objectNamed(state, "TouchControls")["components"]["TouchControls"];
    EXPECT_EQ(controls["mirrored"], true);
    EXPECT_NEAR(controls["controlScale"].get<float>(), 1.3f, 1e-5);
    EXPECT_NEAR(controls["opacity"].get<float>(), 0.4f, 1e-5);
    EXPECT_TRUE(objectNamed(state, "LevelComplet")["active"]) << "the bot won with every setting changed";
}

// A script's gyroscope line goes the way a phone's readings go: with gyroscope aim switched on
// from the pause panel's settings page, half a radian a second for a second turns the view 28.6
// degrees right.
TEST(ScenarioSettings, AScriptedGyroscopeTurnsTheViewWithGyroscopeAimOn) {
    HuntProcess p;
    p.write("g.jsonl",
            "{\"at\":0.5,\"call\":\"SettingsPage.GyroAim\"}\n{\"at\":0.9,\"dump\":true}\n"
            "{\"at\":1,\"gyro\":[0,-0.5,0],\"for\":1}\n{\"at\":2.5,\"dump\":true}\n");
    const auto r = p.run({"--headless", "--scene", "2", "--level", "1", "--seconds", "3", "--script", p.path("g.jsonl"), "--trace",
                          "-", "--prefs", p.path("g.db")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<double> yaw;
    for (const json& l : HuntProcess::jsonLines(r.out))
        if (l["event"] == "state" && l["t"].get<double>() < 2.9) yaw.push_back(objectNamed(l, "Player")["rot"][1].get<double>());
    ASSERT_EQ(yaw.size(), 2u);
    double turned = yaw[1] - yaw[0];
    while (turned > 180) turned -= 360;
    while (turned < -180) turned += 360;
    EXPECT_NEAR(turned, 28.65, 0.6);
}

}  // namespace
}  // namespace hunt
