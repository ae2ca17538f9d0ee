// Widget alpha fades the object's and its children's drawing, and a faded-out button takes no press.
#include "UiFixture.h"
#include "platform/ui/UiAlpha.h"

using namespace hunt;
using namespace hunt::uitest;

namespace {

// The panel's colour has an alpha of its own, 0.8, so the test can tell colour alpha, which counts
// for that widget only, from widget alpha, which passes down to children.
struct Alpha : UiFixture {
    UIWidget* panel = nullptr;   // a panel widget
    UIWidget* picture = nullptr; // the button's own picture
    UIButton* press = nullptr;   // the button, a child of the panel
    UILabel* caption = nullptr;  // a label below the button

    Alpha() {
        GameObject* p = engine.scene().create("Panel");
        panel = p->addComponent<UIWidget>();
        panel->color = Color{1, 1, 1, 0.8f};
        press = button("Button-music-on", Rect{100, 100, 200, 50}, 1, p);
        picture = press->gameObject()->addComponent<UIWidget>();
        caption = engine.scene().create("Caption", press->gameObject())->addComponent<UILabel>();
        caption->color = Color{0, 0, 0, 1};
    }
    // The button and its picture sit on one object, so the kind is needed to tell their draw items
    // apart.
    Color drawnColor(const GameObject* o, UiDrawItem::Kind kind) {
        for (const UiDrawItem& i : ui->drawList(engine))
            if (i.object.get() == o && i.kind == kind) return i.color;
        // No expected alpha is negative, so an item missing from the list fails the comparison.
        return Color{-1, -1, -1, -1};
    }
};

}  // namespace

TEST_F(Alpha, AlphaMultipliesDownTheHierarchy) {
    struct Case {
        float panelAlpha, pictureAlpha;
        float panelA, pictureA, buttonA, captionA;  // drawn alphas
        int presses;
    };
    // In the fourth row the panel draws at 0.5 * 0.8 = 0.4, while picture, button and caption draw
    // at 0.5 * 0.5 = 0.25. The 0.8 is not passed on. A press is lost only when the button's
    // product reaches 0.
    const Case cases[] = {
        {1, 1, 0.8f, 1, 1, 1, 1},
        {0.5f, 1, 0.4f, 0.5f, 0.5f, 0.5f, 1},
        {1, 0.25f, 0.8f, 0.25f, 0.25f, 0.25f, 1},
        {0.5f, 0.5f, 0.4f, 0.25f, 0.25f, 0.25f, 1},
        {1, 0, 0.8f, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0, 0},
        {2, -1, 0.8f, 0, 0, 0, 0},  // out of range: clamped to 0..1
    };
    for (const Case& c : cases) {
        // Both alphas are set anew for each row, so no row depends on the one before.
        panel->alpha = c.panelAlpha;
        picture->alpha = c.pictureAlpha;
        const auto what = ::testing::Message() << "panel " << c.panelAlpha << ", picture " << c.pictureAlpha;
        EXPECT_FLOAT_EQ(drawnColor(panel->gameObject(), UiDrawItem::Kind::Widget).a, c.panelA) << what;
        EXPECT_FLOAT_EQ(drawnColor(picture->gameObject(), UiDrawItem::Kind::Widget).a, c.pictureA) << what;
        EXPECT_FLOAT_EQ(drawnColor(press->gameObject(), UiDrawItem::Kind::Button).a, c.buttonA) << what;
        EXPECT_FLOAT_EQ(drawnColor(caption->gameObject(), UiDrawItem::Kind::Label).a, c.captionA) << what;
        counter->calls.clear();
        // Inside the button, which covers 100..300 by 100..150.
        tap({150, 120}, {150, 120});
        EXPECT_EQ(static_cast<int>(counter->calls.size()), c.presses) << what;
    }
    EXPECT_FLOAT_EQ(UiAlpha::inherited(*panel->gameObject()), 1) << "nothing above the panel";
}
