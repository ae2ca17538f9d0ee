// The --screenshot option of the real binary: a headless run draws its last frame off screen.
#include <gtest/gtest.h>

#include <cmath>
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

    Image shoot(const std::string& script, std::vector<std::string> args, const std::string& size = "640x400") {
        hunt.write("script.jsonl", script);
        args.insert(args.end(), {"--headless", "--size", size, "--prefs", hunt.path("prefs.db"), "--script",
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
    // The top corners below the HUD, which lies over the scope.
    const int corners[][2] = {{20, 160}, {620, 160}, {20, 380}, {620, 380}};
    for (const auto& c : corners) {
        EXPECT_LT(meanLuminance(zoomed, c[0], c[1], 10), 40) << "zoomed corner " << c[0] << "," << c[1];
        EXPECT_GT(meanLuminance(normal, c[0], c[1], 10), 60) << "unzoomed corner " << c[0] << "," << c[1];
    }
    EXPECT_GT(meanLuminance(zoomed, 320, 150, 30), 80) << "the view through the scope";
}

// Through the scope at four landscape shapes the lens is a circle as high as the screen: its
// chords across and down at the same distance from the middle are as long as each other and as
// the scope picture's lens makes them; the sides beyond it are black.
TEST_F(ScreenshotOption, TheScopeIsACircleAtEveryScreenShape) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape s : {Shape{"16:9", 768, 432}, Shape{"20:9", 960, 432}, Shape{"4:3", 576, 432}, Shape{"16:10", 640, 400}}) {
        SCOPED_TRACE(s.name);
        const Image shot = shoot("{\"at\":0.5,\"press\":\"Fire3\"}\n", {"--scene", "2", "--level", "7", "--seconds", "2"},
                                 std::to_string(s.width) + "x" + std::to_string(s.height));
        ASSERT_EQ(shot.width, s.width);
        const int off = s.height * 3 / 100;  // clear of the reticle's lines
        const int cx = s.width / 2 + off, cy = s.height / 2 + off;
        auto lit = [&](int x, int y) { return luminance(shot.at(x, y)) > 40; };
        // From the first lit pixel to the last: a dark patch of the view itself (a shadowed slope)
        // inside the lens does not shorten the chord.
        auto extent = [](int n, auto litAt) {
            int first = -1, last = -1;
            for (int i = 0; i < n; ++i)
                if (litAt(i)) {
                    if (first < 0) first = i;
                    last = i;
                }
            return first < 0 ? 0 : last - first + 1;
        };
        const int across = extent(s.width, [&](int x) { return lit(x, cy); });
        const int down = extent(s.height, [&](int y) { return lit(cx, y); });
        const float r = 185.0f / 400 * s.height;  // the lens radius of the picture, at the screen's height
        const float chord = 2 * std::sqrt(r * r - static_cast<float>(off * off));
        EXPECT_NEAR(across, down, 4) << "a circle, not an ellipse";
        EXPECT_NEAR(across, chord, 6);
        EXPECT_LT(meanLuminance(shot, 6, s.height / 2, 5), 10) << "black at the left edge";
        EXPECT_LT(meanLuminance(shot, s.width - 6, s.height / 2, 5), 10) << "black at the right edge";
    }
}
