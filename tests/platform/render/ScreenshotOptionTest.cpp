// The --screenshot option of the real binary: a headless run draws its last frame off screen.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "SkyGradient.h"
#include "app/HuntProcess.h"
#include "platform/content/Content.h"
#include "platform/render/Image.h"

using namespace hunt;

namespace {

// A colour of an area's look ("skyColor", "fogColor") in the hunt scene, read from the shipped content.
Color colourOf(const std::string& lookName, const char* field) {
    std::ifstream in(defaultContentDir() + "/scenes/hunt.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& o : scene["objects"])
        if (o["name"] == lookName)
            for (const auto& c : o["components"])
                if (c["type"] == "SceneLook") {
                    const auto& s = c[field];
                    return Color{s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), 1};
                }
    ADD_FAILURE() << "no " << lookName << " in the hunt scene";
    return Color{};
}

int luminance(const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

// The mean luminance of a square of pixels.
int meanLuminance(const Image& shot, int cx, int cy, int half) {
    long sum = 0, n = 0;
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x, ++n) sum += luminance(shot.at(x, y));
    return static_cast<int>(sum / n);
}

struct ScreenshotOption : ::testing::Test {
    test::HuntProcess hunt;
    std::string error;

    Image shoot(const std::string& script, std::vector<std::string> args) {
        hunt.write("script.jsonl", script);
        args.insert(args.end(), {"--headless", "--size", "640x400", "--prefs", hunt.path("prefs.db"), "--script",
                                 hunt.path("script.jsonl"), "--screenshot", hunt.path("shot.png")});
        const auto r = hunt.run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        Image shot;
        EXPECT_TRUE(Image::load(hunt.path("shot.png"), shot, error)) << error << "\n" << r.err;
        return shot;
    }
};

}  // namespace

TEST_F(ScreenshotOption, AHuntShotShowsTheAreasSkyAtTheTop) {
    const Image shot = shoot("", {"--scene", "2", "--level", "19", "--seconds", "2"});
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 400);
    int skyPixels = 0, otherPixels = 0;
    for (int x = 150; x < 500; x += 10) {
        const uint8_t* p = shot.at(x, 75);  // between the labels and the minimap, above the far ridges
        skyPixels += rendertest::offSky(p, colourOf("SnowLook", "fogColor"), colourOf("SnowLook", "skyColor")) <= 8;
        otherPixels += rendertest::offSky(p, colourOf("JungleLook", "fogColor"), colourOf("JungleLook", "skyColor")) <= 8;
    }
    EXPECT_GT(skyPixels, 30) << "the Snow area's sky";
    EXPECT_LT(otherPixels, 5) << "not another's";
    EXPECT_NE(luminance(shot.at(320, 395)), luminance(shot.at(5, 150))) << "ground below, sky above";
}

TEST_F(ScreenshotOption, AZoomedShotIsDarkInItsCornersAndBrightInTheMiddle) {
    const Image normal = shoot("", {"--scene", "2", "--level", "1", "--seconds", "2"});
    const Image zoomed = shoot("{\"at\":1,\"press\":\"Fire3\"}\n", {"--scene", "2", "--level", "1", "--seconds", "2"});
    ASSERT_EQ(zoomed.width, 640);
    const int corners[][2] = {{20, 20}, {620, 20}, {20, 380}, {620, 380}};
    for (const auto& c : corners) {
        EXPECT_LT(meanLuminance(zoomed, c[0], c[1], 10), 40) << "zoomed corner " << c[0] << "," << c[1];
        EXPECT_GT(meanLuminance(normal, c[0], c[1], 10), 60) << "unzoomed corner " << c[0] << "," << c[1];
    }
    EXPECT_GT(meanLuminance(zoomed, 320, 150, 30), 80) << "the view through the scope";
}
