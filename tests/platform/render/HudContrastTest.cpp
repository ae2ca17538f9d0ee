// The HUD (clock, stag count, pause button) over each area's sky and over the scope, measured on
// rendered frames: each label's text colour against what lies behind its rect (the same frame
// drawn without the text) by WCAG relative luminance, at least 4.5 : 1 against both the median
// and the brightest pixel there; and the text really is drawn in the frame (over the scope too).
#include <algorithm>
#include <cmath>
#include <map>

#include "RenderFixture.h"
#include "hunt/LowTimeClock.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "player/GunBehaviour.h"

using namespace hunt;
using namespace hunt::rendertest;

namespace {

// Undoes the sRGB encoding of one channel in 0..1: a straight line near black, a power curve above
// it. For example 0.5 gives (0.555 / 1.055)^2.4, about 0.214, so mid grey holds roughly a fifth of
// the light of white.
float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(float r, float g, float b) { return 0.2126f * channel(r) + 0.7152f * channel(g) + 0.0722f * channel(b); }
float luminance(const uint8_t* px) { return luminance(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f); }
// The order of the arguments does not matter, as the lighter goes on top. The 0.05 added to both
// keeps black from dividing by zero and caps the ratio at 1.05 / 0.05 = 21, for white on black.
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Area {
    int level;
    const char* name;
};

struct HudContrast : RenderFixture {
    // The HUD's text: label (or button caption) object name -> its text colour.
    std::map<std::string, Color> textColours() {
        // Items without text are skipped, so this must run while the text is shown: with its
        // caption emptied the pause button would drop out and the count of four would fail. A
        // label's text colour is its item's color, a button's is textColor.
        std::map<std::string, Color> out;
        for (const UiDrawItem& item : ui->drawList(*engine)) {
            if (item.text.empty()) continue;
            const std::string name = item.object->name();
            if (name == "TimeLabel" || name == "StagsIcon" || name == "StagsLabel") out[name] = item.color;
            if (name == "PauseButton") out[name] = item.textColor;
        }
        return out;
    }
    // Takes the first item of that name. An unknown name yields a default Rect, and the test's
    // check that pixels were gathered guards against measuring nothing.
    Rect rectOf(const std::string& name) {
        for (const UiDrawItem& item : ui->drawList(*engine))
            if (item.object->name() == name) return item.rect;
        return {};
    }
    // Hides labels through their alpha and the button by emptying its caption. Call it with false
    // first and then once with true: the caption is saved only on hiding, so a second hide would
    // save the empty one.
    void setText(bool shown) {
        for (const char* name : {"TimeLabel", "StagsIcon", "StagsLabel"})
            GameObject::find(name)->getComponent<UILabel>()->color.a = shown ? 1.0f : 0.0f;
        auto* pause = GameObject::find("PauseButton")->getComponent<UIButton>();
        if (!shown) savedCaption = pause->caption;
        pause->caption = shown ? savedCaption : "";
    }
    std::string savedCaption;
};

}  // namespace

TEST_F(HudContrast, TheHudReadsOverEveryAreasSkyAndOverTheScope) {
    for (const Area a : {Area{1, "Jungle"}, Area{7, "Desert"}, Area{13, "Mountain"}, Area{19, "Snow"}}) {
        for (const bool zoomed : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (zoomed ? ", through the scope" : ""));
            load(2, a.level, 3);
            if (zoomed) {
                GameObject::find("Rifle")->getComponent<GunBehaviour>()->Zooming = true;
                // Sixty frames give the zoom one second of game time before anything is measured.
                run(60);
            }
            const std::map<std::string, Color> colours = textColours();
            ASSERT_EQ(colours.size(), 4u) << "clock, stag word, stag count and pause button";
            // The two shots are drawn without running an engine frame between them, so the scene
            // stands still and what differs from one to the other is the text.
            const Image with = shoot(std::string(a.name) + (zoomed ? "Scope" : ""));
            setText(false);
            const Image without = shoot();
            setText(true);
            // The clock's low-time red must read as well as its white.
            std::vector<std::pair<std::string, Color>> checks(colours.begin(), colours.end());
            // A list rather than the map, because the clock is checked twice under one name, in
            // each of its colours.
            checks.emplace_back("TimeLabel", GameObject::find("TimeLabel")->getComponent<LowTimeClock>()->warnColor);
            for (const auto& [name, colour] : checks) {
                SCOPED_TRACE(name);
                const Rect r = rectOf(name);
                std::vector<float> behind;
                int drawn = 0;
                for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(400, static_cast<int>(r.y + r.height)); ++y)
                    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(640, static_cast<int>(r.x + r.width)); ++x) {
                        behind.push_back(luminance(without.at(x, y)));
                        const uint8_t *p = with.at(x, y), *q = without.at(x, y);
                        // Adds one for a pixel whose three channel changes sum to more than 60: a
                        // change of 20 in each is not counted, 21, 20 and 20 is.
                        drawn += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
                    }
                ASSERT_FALSE(behind.empty());
                EXPECT_GT(drawn, 20) << "the text shows in the frame";
                // Only the middle element has to land in its place, so a full sort is not needed.
                // For an even count this is the upper of the two middle values: index 2 of 4.
                std::nth_element(behind.begin(), behind.begin() + behind.size() / 2, behind.end());
                const float median = behind[behind.size() / 2];
                const float brightest = *std::max_element(behind.begin(), behind.end());
                const float text = luminance(colour.r, colour.g, colour.b);
                EXPECT_GE(contrast(text, median), 4.5f) << "against the median behind it";
                // For light text the brightest pixel is the hardest case. White needs a luminance
                // of at most 1.05 / 4.5 - 0.05, about 0.183, behind it.
                EXPECT_GE(contrast(text, brightest), 4.5f) << "against the brightest behind it";
                RecordProperty(std::string(a.name) + (zoomed ? "Scope" : "") + name,
                               std::to_string(contrast(text, brightest)));
            }
        }
    }
}
