/*
 * Draws hand-made lists of UI items into a 320 by 200 off-screen window and checks the pixels that
 * come out. The fixture writes two plain-coloured PNGs into a scratch folder and names it as the
 * window's content folder; widget() and label() build the items, and shoot() draws them, saves the
 * frame as a PNG and loads it back. The test then sorts the pixels of each region into backing,
 * ink and other. Item rects are in window pixels, so the same numbers serve to draw a box and to
 * find it in the shot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawItem.h"
#include "support/OffscreenVideo.h"
#include "support/ScratchDir.h"

using namespace hunt;

namespace {

const Color kYellow{1, 0.9f, 0.1f, 1};
const Color kMagenta{0.8f, 0.1f, 0.7f, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kGreen{0.1f, 0.7f, 0.2f, 1};
// About 13,13,77 in bytes: far enough from the four backings that the wide tolerance of 40 used
// for letters takes none of them for ink.
const Color kInk{0.05f, 0.05f, 0.3f, 1};

// Compares channel by channel and ignores alpha: 0.5 becomes 128, so 122 to 134 pass at the
// default tolerance.
bool near(const uint8_t* px, Color c, int tolerance = 6) {
    auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return std::abs(px[0] - ch(c.r)) <= tolerance && std::abs(px[1] - ch(c.g)) <= tolerance &&
           std::abs(px[2] - ch(c.b)) <= tolerance;
}

std::string rgb(const uint8_t* px) {
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
}

// An off-screen window whose widget pictures come from a scratch folder of plain-coloured PNGs.
struct UiRendererTest : ::testing::Test {
    hunt::test::OffscreenVideo video;  // before the window, which goes first
    std::unique_ptr<Window> window;
    hunt::test::ScratchDir scratch{"hunt-ui-renderer"};
    std::filesystem::path dir;  // the scratch folder: the pictures and the shots
    std::string error;

    void SetUp() override {
        window = Window::open(320, 200, "Hunt UI renderer test", error);
        ASSERT_NE(window, nullptr) << error;
        ASSERT_TRUE(window->hasFont()) << "DejaVu Sans is installed here";
        dir = scratch.path();
        writePicture("yellow.png", kYellow);
        writePicture("magenta.png", kMagenta);
        window->setContentDir(dir.string());
    }
    void TearDown() override {
        // The window has to go while the video driver and the scratch folder still exist.
        window.reset();
    }
    // Returns void because ASSERT_TRUE needs that; a failed save leaves this method only, and
    // SetUp goes on.
    void writePicture(const std::string& name, Color c) {
        Image picture;
        picture.width = picture.height = 8;
        for (int i = 0; i < 64; ++i)
            for (float v : {c.r, c.g, c.b, 1.0f}) picture.pixels.push_back(static_cast<uint8_t>(v * 255 + 0.5f));
        ASSERT_TRUE(picture.savePng((dir / name).string(), error)) << error;
    }
    // Uses EXPECT, not ASSERT, because it returns a value. Each call overwrites shot.png, so the
    // pixels are loaded before the next order is drawn.
    Image shoot(const std::vector<UiDrawItem>& items) {
        Engine engine;
        window->draw(engine, items);
        EXPECT_EQ(window->takeGlError(), 0u);
        const std::string png = (dir / "shot.png").string();
        Image shot;
        EXPECT_TRUE(window->saveScreenshot(png)) << window->error();
        EXPECT_TRUE(Image::load(png, shot, error)) << error;
        return shot;
    }
};

UiDrawItem widget(Rect r, Color c, const std::string& picture = "") {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Widget;
    item.rect = r;
    // White with a picture, since the test expects the picture's own colours on screen; the colour
    // passed in is then ignored.
    item.color = picture.empty() ? c : Color{1, 1, 1, 1};
    item.texture = picture;
    return item;
}

UiDrawItem label(Rect r, const std::string& text) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Label;
    item.rect = r;
    item.color = kInk;
    item.textColor = kInk;
    item.text = text;
    item.fontSize = 40;
    item.align = "center";
    return item;
}

}  // namespace

// Pictures, flat panels and text, drawn in every order that changes where one run of quads ends
// and the next begins: each still shows as itself (text is letters, not filled boxes; a panel
// keeps its colour next to a picture; each picture its own).
TEST_F(UiRendererTest, PicturesPanelsAndTextEachShowAsThemselvesInAnyOrder) {
    const Rect yellowBox{0, 0, 150, 90}, greyBox{160, 0, 150, 90}, magentaBox{0, 100, 150, 90}, greenBox{160, 100, 150, 90};
    const std::vector<UiDrawItem> parts = {
        widget(yellowBox, {}, "yellow.png"), label(yellowBox, "Hunt"),    // text right after a picture
        widget(greyBox, kGrey), label(greyBox, "Stag"),                   // text on a flat panel
        widget(magentaBox, {}, "magenta.png"),                           // a second picture
        widget(greenBox, kGreen),                                        // a flat panel alone
    };
    struct Region {
        Rect rect;
        Color backing;
        bool text;
    };
    const Region regions[] = {{yellowBox, kYellow, true}, {greyBox, kGrey, true}, {magentaBox, kMagenta, false},
                              {greenBox, kGreen, false}};
    // Item orders as pairs kept together (a label stays after its backing).
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5}, {2, 3, 0, 1, 4, 5}, {4, 0, 1, 5, 2, 3}, {5, 2, 3, 4, 0, 1}, {4, 5, 0, 1, 2, 3},
    };
    // The orders vary the neighbours: 4,0 puts two different pictures side by side, 5,2 two flat
    // panels, and 3,4 a picture right after text.
    for (const std::vector<int>& order : orders) {
        std::string name;
        std::vector<UiDrawItem> items;
        for (int i : order) {
            items.push_back(parts[static_cast<size_t>(i)]);
            name += std::to_string(i);
        }
        SCOPED_TRACE("order " + name);
        const Image shot = shoot(items);
        for (const Region& r : regions) {
            int inked = 0, backing = 0, other = 0;
            // Two pixels are left out on each side, so a 150 by 90 box gives 146 * 86 = 12556
            // pixels.
            for (int y = static_cast<int>(r.rect.y) + 2; y < r.rect.y + r.rect.height - 2; ++y)
                for (int x = static_cast<int>(r.rect.x) + 2; x < r.rect.x + r.rect.width - 2; ++x) {
                    const uint8_t* p = shot.at(x, y);
                    // The backing is tried first. Letter edges blended between ink and backing may
                    // match neither and count as other.
                    if (near(p, r.backing))
                        ++backing;
                    else if (near(p, kInk, 40))
                        ++inked;
                    else
                        ++other;
                }
            const int all = inked + backing + other;
            const uint8_t* corner = shot.at(static_cast<int>(r.rect.x) + 4, static_cast<int>(r.rect.y) + 4);
            EXPECT_TRUE(near(corner, r.backing)) << "region at " << r.rect.x << "," << r.rect.y << ": " << rgb(corner);
            if (r.text) {
                // Of 12556 pixels more than 251 must be ink, and ink and blended edges together
                // must stay under 3139; glyphs drawn as filled boxes would push the second count
                // up.
                EXPECT_GT(inked, all / 50) << "letters drawn at " << r.rect.x << "," << r.rect.y;
                EXPECT_LT(inked + other, all / 4) << "letters, not boxes, at " << r.rect.x << "," << r.rect.y;
            } else {
                EXPECT_EQ(backing, all) << "an even colour at " << r.rect.x << "," << r.rect.y;
            }
        }
    }
}
