// The slider: a finger or the mouse drags its value, its pictures follow, handlers hear of it.
#include "UiFixture.h"
#include "platform/ui/UISlider.h"

using namespace hunt;
using namespace hunt::uitest;

namespace {

// A track at x 200 to 600 on the 1280 by 800 layout, drawn on a 640 by 400 screen (half scale),
// with a fill bar and a 20-unit knob.
struct Slider : UiFixture {
    UISlider* slider = nullptr;
    UIWidget* fill = nullptr;
    UIWidget* knob = nullptr;

    Slider() {
        ui->setScreenSize(640, 400);
        GameObject* o = engine.scene().create("Zoom");
        slider = o->addComponent<UISlider>();
        slider->rect = Rect{200, 300, 400, 40};
        fill = engine.scene().create("Fill", o)->addComponent<UIWidget>();
        fill->rect = Rect{0, 310, 0, 20};
        knob = engine.scene().create("Knob", o)->addComponent<UIWidget>();
        knob->rect = Rect{0, 300, 20, 40};
        slider->foreground = fill;
        slider->thumb = knob;
        slider->onChange = {link()};
    }
    // Screen pixels of a reference x on the track's line.
    static vec2 at(float referenceX) { return vec2(referenceX / 2, 160); }

    // One frame with finger `id` at a screen point in a phase; an ended finger is gone the frame after.
    void touch(int id, vec2 p, Touch::Phase phase) {
        auto& ts = input->next().touches;
        std::erase_if(ts, [id](const Touch& t) { return t.id == id; });
        ts.push_back(Touch{id, p, phase});
        frame();
        if (phase == Touch::Phase::Ended) std::erase_if(input->next().touches, [id](const Touch& t) { return t.id == id; });
    }
};

}  // namespace

TEST_F(Slider, AFingerDragsTheValueAndThePicturesFollow) {
    struct Step {
        const char* what;
        float x;  // reference units
        Touch::Phase phase;
        float value;
    };
    const Step steps[] = {
        {"down a quarter along", 300, Touch::Phase::Began, 0.25f},
        {"moved to three quarters", 500, Touch::Phase::Moved, 0.75f},
        {"dragged past the right end", 900, Touch::Phase::Moved, 1.0f},
        {"dragged past the left end", 50, Touch::Phase::Moved, 0.0f},
        {"up in the middle", 400, Touch::Phase::Ended, 0.5f},
        {"a finger that went down elsewhere moves nothing", 100, Touch::Phase::Began, 0.5f},
        {"...even when it slides over the track", 300, Touch::Phase::Moved, 0.5f},
    };
    for (const Step& s : steps) {
        touch(4, at(s.x), s.phase);
        EXPECT_FLOAT_EQ(slider->value, s.value) << s.what;
        EXPECT_FLOAT_EQ(fill->rect.x, 200) << s.what;
        EXPECT_FLOAT_EQ(fill->rect.width, 400 * s.value) << s.what;
        EXPECT_FLOAT_EQ(knob->rect.x, 200 + 400 * s.value - 10) << s.what;
    }
    EXPECT_EQ(counter->calls.size(), 5u) << "one call per frame the value changed";
}

TEST_F(Slider, TheMouseDragsItAndCodeSetsItWithoutHandlers) {
    input->next().mousePosition = at(240);
    input->next().mouseButtons.insert(0);
    frame();
    EXPECT_FLOAT_EQ(slider->value, 0.1f);
    input->next().mousePosition = at(440);
    frame();
    EXPECT_FLOAT_EQ(slider->value, 0.6f);
    input->next().mouseButtons.erase(0);
    frame();
    input->next().mousePosition = at(580);
    frame();
    EXPECT_FLOAT_EQ(slider->value, 0.6f) << "let go: the pointer no longer drags it";
    EXPECT_EQ(counter->calls.size(), 2u);

    slider->value = 0.3f;
    frame();
    EXPECT_FLOAT_EQ(fill->rect.width, 120);
    EXPECT_EQ(counter->calls.size(), 2u) << "a value set by code calls no handler";
}

TEST_F(Slider, ADisabledOrHiddenSliderTakesNoPointer) {
    slider->isEnabled = false;
    touch(1, at(500), Touch::Phase::Began);
    EXPECT_FLOAT_EQ(slider->value, 0);
    touch(1, at(500), Touch::Phase::Ended);
    slider->isEnabled = true;
    slider->gameObject()->setActive(false);
    touch(2, at(500), Touch::Phase::Began);
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_TRUE(counter->calls.empty());
}
