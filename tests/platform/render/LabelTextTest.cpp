/*
 * Draws one label at a time and measures where its pixels land on the screen. Each case gets a
 * fresh engine and UI system; their draw list goes to the window, the frame comes back through a
 * PNG, and inkIn reduces it to the box of pixels that are not background. That box is then held
 * against the label's rect, alignment and font size. The cases share one window, which has to be
 * opened after the video driver is chosen and closed before the old setting returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenBackground.h"
#include "platform/render/Window.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/ScratchDir.h"

using namespace hunt;

namespace {

// The box around every pixel that differs from the background, inside a search area.
struct Ink {
    // Starts inside out, so the first pixel found sets all four edges. With no ink the edges mean
    // nothing, which is why the count is checked before them.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

// The search area excludes x1 and y1 and is clipped to the image, while the edges returned are
// themselves inked pixels.
Ink inkIn(const Image& shot, Color bg, int x0, int y0, int x1, int y1) {
    auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    Ink ink;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x) {
            const uint8_t* p = shot.at(x, y);
            // Small deviations count as background: channel differences summing to 12 are passed
            // over, 13 is ink.
            if (std::abs(p[0] - ch(bg.r)) + std::abs(p[1] - ch(bg.g)) + std::abs(p[2] - ch(bg.b)) <= 12) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

}  // namespace

// Labels at the reference size (1280x800 window: one unit is one pixel), each alone on the screen.
TEST(LabelText, GlyphsLandInsideTheLabelsRectWhereItsAlignmentPutsThem) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because setenv may overwrite or free the text that getenv pointed to.
    // An empty optional records that the variable was not set, so it can be unset again at the
    // end.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<Window> window = Window::open(1280, 800, "Hunt label test", error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(window->hasFont());
    registerUiTypes(TypeRegistry::instance());
    const hunt::test::ScratchDir scratch("hunt-label");

    struct Case {
        const char* text;
        const char* align;
        Rect rect;
        int fontSize;
    };
    const Case cases[] = {
        {"Level 1", "left", Rect{100, 100, 400, 60}, 36},
        {"Level complete", "center", Rect{340, 300, 600, 80}, 48},
        {"0:59", "right", Rect{900, 600, 300, 50}, 30},
        {"Wölfe & Hirsche", "left", Rect{40, 700, 700, 60}, 40},  // accented letters come through UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine engine;
        engine.scene().index = 1;
        UiSystem ui(engine);
        ui.setScreenSize(1280, 800);
        auto* label = engine.scene().create("Label")->addComponent<UILabel>();
        label->text = c.text;
        label->align = c.align;
        label->rect = c.rect;
        label->fontSize = c.fontSize;
        label->color = Color{1, 1, 0.2f, 1};
        window->draw(engine, ui.drawList(engine));
        EXPECT_EQ(window->takeGlError(), 0u);
        Image shot;
        const std::string png = scratch.file("shot.png");
        ASSERT_TRUE(window->saveScreenshot(png)) << window->error();
        ASSERT_TRUE(Image::load(png, shot, error)) << error;

        const Color bg = ScreenBackground::of(engine.scene());
        // Searches the whole frame rather than the label's rect, so that a glyph spilling outside
        // widens the box and fails the edge checks below.
        const Ink all = inkIn(shot, bg, 0, 0, shot.width, shot.height);
        const Rect& r = c.rect;
        ASSERT_GT(all.count, 100) << "the text is drawn";
        EXPECT_GE(all.left, r.x);
        EXPECT_LE(all.right, r.x + r.width);
        EXPECT_GE(all.top, r.y);
        EXPECT_LE(all.bottom, r.y + r.height);
        EXPECT_GT(all.bottom - all.top, c.fontSize / 2) << "letters as tall as the font size asks";
        // Where the alignment puts the line: against the left edge, the middle, or the right edge.
        const float middle = (all.left + all.right) / 2.0f;
        const std::string align = c.align;
        if (align == "left") {
            EXPECT_LT(all.left - r.x, 8);
        } else if (align == "right") {
            // For the clock text the rect ends at 900 + 300 = 1200, so its last inked column must
            // lie beyond 1192.
            EXPECT_LT(r.x + r.width - all.right, 8);
        } else {
            ASSERT_EQ(align, "center");
            EXPECT_NEAR(middle, r.x + r.width / 2, 6);
        }
        // The tolerance grows with the font, since ink height depends on which letters have
        // ascenders and descenders: at size 48 the ink's middle may be 14.4 pixels off.
        EXPECT_NEAR((all.top + all.bottom) / 2.0f, r.y + r.height / 2, c.fontSize * 0.3f) << "centred vertically";
        const uint8_t* brightest = nullptr;
        // Finds the pixel with the most red, where a glyph covers fully instead of blending at its
        // edge. The label's blue of 0.2 is about 51 there, well under the limit of 100. The ink
        // count checked earlier ensures the box holds a pixel.
        for (int y = all.top; y <= all.bottom; ++y)
            for (int x = all.left; x <= all.right; ++x)
                if (!brightest || shot.at(x, y)[0] > brightest[0]) brightest = shot.at(x, y);
        EXPECT_GT(brightest[0], 240) << "glyph cores carry the label's colour";
        EXPECT_LT(brightest[2], 100);
    }
    // Closed by hand, as otherwise the window would outlive the driver setting it was opened
    // under.
    window.reset();
    if (saved)
        setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}
