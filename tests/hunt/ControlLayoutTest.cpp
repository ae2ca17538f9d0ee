// The hunt's on-screen controls as shipped, under every layout the settings page can pick (right-
// or left-handed, smallest to largest size) at four landscape screen shapes: each control's rect
// is the mirror of its right-handed one, the drawn controls overlap neither each other nor the
// HUD (clock plate, pause button, minimap) and stay on the screen, and the look pad keeps clear
// of the pause button and the stick.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Content.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchLookArea.h"
#include "platform/input/TouchStick.h"
#include "progress/SavedKeys.h"

namespace hunt::test {
namespace {

// Checks the control layout from the shipped scene data without running the game. shipped() reads
// the hunt scene's JSON and creates bare control objects with just the fields that placing needs.
// The test then asks each control for its rectangle under every size and handedness and compares
// the results with one another and with the HUD. All rectangles are in the 1280 by 800 reference
// space; the real screen enters only through its shape.
struct Shape {
    const char* name;
    int width, height;
};

// `controls` and `names` run in parallel, one name per control at the same index. The controls are
// owned here, so the struct can be moved but not copied.
struct Shipped {
    std::vector<std::unique_ptr<TouchControl>> controls;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, Rect>> hud;
};

// The JSON holds x, y, width and height in this order.
Rect rectOf(const nlohmann::json& r) { return Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}; }

// Searches depth first, an object before its children, and returns the first match or null. The
// pointer leads into the JSON passed in, so it is valid only as long as that document lives.
const nlohmann::json* find(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (const nlohmann::json* c = find(o["children"], name)) return c;
    }
    return nullptr;
}

Shipped shipped() {
    std::ifstream in(defaultContentDir() + "/scenes/hunt.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    Shipped s;
    const nlohmann::json* root = find(scene["objects"], "TouchControls");
    EXPECT_TRUE(root);
    // EXPECT does not end the function, and ASSERT cannot be used in one that returns a value, so
    // a missing root has to return here before it is dereferenced.
    if (!root) return s;
    for (const auto& child : (*root)["children"]) {
        // Only the first component is looked at, so a control in the scene must be the first
        // component of its object to be found.
        const auto& c = child["components"][0];
        std::unique_ptr<TouchControl> control;
        if (c["type"] == "TouchStick") control = std::make_unique<TouchStick>();
        if (c["type"] == "TouchButton") control = std::make_unique<TouchButton>();
        if (c["type"] == "TouchLookArea") control = std::make_unique<TouchLookArea>();
        if (!control) continue;
        control->rect = rectOf(c["rect"]);
        control->keepShape = c.value("keepShape", false);
        control->texture = c.value("texture", "");
        s.controls.push_back(std::move(control));
        s.names.push_back(child["name"]);
    }
    // The order matters: the look pad's check takes the pause button as `hud[1]`.
    for (const char* name : {"HudPlate", "PauseButton", "Minimap"}) {
        const nlohmann::json* o = find(scene["objects"], name);
        EXPECT_TRUE(o) << name;
        if (o) s.hud.emplace_back(name, rectOf((*o)["components"][0]["rect"]));
    }
    return s;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x 100
// and one starting there pass.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct ControlLayout : ::testing::TestWithParam<Shape> {};

TEST_P(ControlLayout, MirroredRectsOverlapNothingAtEverySize) {
    const Shape shape = GetParam();
    const Shipped s = shipped();
    ASSERT_EQ(s.controls.size(), 5u) << "stick, look pad, fire, scope and jump";
    // How much wider the screen is than the reference shape. 1920 by 1080 gives 1.5 / 1.35, about
    // 1.11; 1024 by 768 gives 0.8 / 0.96, about 0.83; 1280 by 800 gives 1.
    const float across = (shape.width / 1280.0f) / (shape.height / 800.0f);
    const SavedKeys::Setting& size = SavedKeys::kControlSize;
    for (const int percent : {size.min, size.fallback, size.max}) {
        const float scale = percent / 100.0f;
        for (const bool mirrored : {false, true}) {
            const TouchControl::Layout layout{across, scale, mirrored};
            const std::string what = std::string(mirrored ? "left-handed" : "right-handed") + " at " + std::to_string(percent) + " %";
            std::vector<std::pair<std::string, Rect>> drawn;
            Rect look{}, stick{};
            for (size_t i = 0; i < s.controls.size(); ++i) {
                const TouchControl& c = *s.controls[i];
                const Rect at = c.placed(layout);
                const Rect right = c.placed({across, scale, false});
                // Mirroring keeps the gap to the side edge: a control at x 100 that is 200 wide
                // moves to 1280 - 100 - 200 = 980. Height on the screen and width stay as they
                // were.
                EXPECT_NEAR(c.placed({across, scale, true}).x, 1280 - right.x - right.width, 1e-3) << s.names[i] << ", " << what;
                EXPECT_NEAR(c.placed({across, scale, true}).y, right.y, 1e-3) << s.names[i];
                EXPECT_NEAR(c.placed({across, scale, true}).width, right.width, 1e-3) << s.names[i];
                EXPECT_GE(at.x, 0) << s.names[i] << ", " << what;
                // The small excess allows for float rounding when a control ends exactly on the
                // edge.
                EXPECT_LE(at.x + at.width, 1280.001f) << s.names[i] << ", " << what;
                EXPECT_LE(at.y + at.height, 800.001f) << s.names[i] << ", " << what;
                if (dynamic_cast<const TouchLookArea*>(&c)) look = at;
                if (dynamic_cast<const TouchStick*>(&c)) stick = at;
                // A control without a texture is not drawn. That leaves out the look pad, which
                // may lie under the other buttons and is compared only with the stick and the
                // pause button below.
                if (!c.texture.empty()) drawn.emplace_back(s.names[i], at);
            }
            ASSERT_EQ(drawn.size(), 4u);
            for (size_t i = 0; i < drawn.size(); ++i) {
                // Starting at i + 1 takes each pair once and never compares a control with itself.
                for (size_t j = i + 1; j < drawn.size(); ++j)
                    EXPECT_FALSE(overlap(drawn[i].second, drawn[j].second)) << drawn[i].first << " and " << drawn[j].first << ", " << what;
                for (const auto& [name, rect] : s.hud)
                    EXPECT_FALSE(overlap(drawn[i].second, rect)) << drawn[i].first << " over the " << name << ", " << what;
            }
            EXPECT_FALSE(overlap(look, stick)) << what;
            EXPECT_FALSE(overlap(look, s.hud[1].second)) << "the look pad under the pause button, " << what;
            // 640 is the middle of the reference width, so the stick's centre tells which half it
            // is in.
            EXPECT_EQ(stick.x + stick.width / 2 > 640, mirrored) << "the stick lies on the left right-handed, on the right left-handed";
        }
    }
}

// The shape names become part of the test names, so a new one must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Hunt, ControlLayout,
                         ::testing::Values(Shape{"16x9", 1920, 1080}, Shape{"20x9", 2400, 1080}, Shape{"4x3", 1024, 768},
                                           Shape{"16x10", 1280, 800}),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace hunt::test
