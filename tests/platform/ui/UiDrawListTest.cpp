#include "UiFixture.h"

using namespace hunt;
using namespace hunt::uitest;

namespace {

// A small screen: a backdrop, a title over it, a button, and things that must not be drawn.
struct UiDrawList : UiFixture {
    UIWidget* backdrop = nullptr;
    UILabel* title = nullptr;
    UIButton* play = nullptr;
    UIWidget* badge = nullptr;

    UiDrawList() {
        // Created top-first, so creation order alone would draw them the wrong way round.
        title = engine.scene().create("Title")->addComponent<UILabel>();
        title->text = "Hunt";
        title->rect = Rect{340, 40, 600, 80};
        title->fontSize = 48;
        title->align = "center";
        title->depth = 2;
        title->color = Color{1, 1, 0, 0.8f};

        play = button("Play", Rect{540, 600, 200, 60}, 1);
        play->caption = "Play";
        play->color = Color{0.9f, 0.9f, 0.9f, 1};

        backdrop = engine.scene().create("Backdrop")->addComponent<UIWidget>();
        backdrop->rect = Rect{0, 0, 1280, 800};
        backdrop->color = Color{0.2f, 0.4f, 0.2f, 1};
        backdrop->alpha = 0.5f;
        backdrop->texture = "textures/menu.png";

        // Same depth as the button, created after it: drawn after it.
        badge = engine.scene().create("Badge")->addComponent<UIWidget>();
        badge->rect = Rect{10, 20, 30, 40};
        badge->depth = 1;

        GameObject* hiddenPanel = engine.scene().create("Hidden");
        hiddenPanel->setActive(false);
        engine.scene().create("HiddenChild", hiddenPanel)->addComponent<UIWidget>();
        engine.scene().create("Switched off")->addComponent<UILabel>()->enabled = false;
    }

    static std::vector<std::string> names(const std::vector<UiDrawItem>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i.object->name());
        return out;
    }
};

}  // namespace

TEST_F(UiDrawList, ListsWhatIsShownByDepthThenCreation) {
    const auto items = ui->drawList(engine);
    EXPECT_EQ(names(items), (std::vector<std::string>{"Backdrop", "Play", "Badge", "Title"}));

    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Widget);
    EXPECT_EQ(items[0].color, (Color{0.2f, 0.4f, 0.2f, 0.5f}));  // alpha multiplied in
    EXPECT_EQ(items[0].texture, "textures/menu.png");
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Button);
    EXPECT_EQ(items[1].text, "Play");
    EXPECT_EQ(items[1].align, "center");
    EXPECT_EQ(items[1].textColor, (Color{0, 0, 0, 1}));  // dark caption on a light button
    EXPECT_EQ(items[3].kind, UiDrawItem::Kind::Label);
    EXPECT_EQ(items[3].text, "Hunt");
    EXPECT_EQ(items[3].color, (Color{1, 1, 0, 0.8f}));
    EXPECT_EQ(items[3].fontSize, 48);
    EXPECT_EQ(items[3].align, "center");

    // Switching things on and off changes the list at once.
    play->isEnabled = false;
    backdrop->gameObject()->setActive(false);
    const auto after = ui->drawList(engine);
    EXPECT_EQ(names(after), (std::vector<std::string>{"Play", "Badge", "Title"}));
    EXPECT_FALSE(after[0].enabled);  // still drawn, dimmed by the renderer
}

TEST_F(UiDrawList, ScalesEveryRectAndFontToTheScreen) {
    const auto reference = ui->drawList(engine);
    ui->setScreenSize(2560, 1600);
    const auto doubled = ui->drawList(engine);
    ASSERT_EQ(doubled.size(), reference.size());
    for (size_t i = 0; i < doubled.size(); ++i) {
        const Rect& r = reference[i].rect;
        EXPECT_EQ(doubled[i].rect, (Rect{r.x * 2, r.y * 2, r.width * 2, r.height * 2})) << names(doubled)[i];
        EXPECT_EQ(doubled[i].fontSize, reference[i].fontSize * 2) << names(doubled)[i];
    }
    // Each axis scales by its own ratio.
    ui->setScreenSize(640, 800);
    const auto narrow = ui->drawList(engine);
    EXPECT_EQ(narrow[3].rect, (Rect{170, 40, 300, 80}));
    EXPECT_EQ(narrow[3].fontSize, 48);  // font size follows the height
}

TEST_F(UiDrawList, LeavesOutRemovedObjectsAtOnce) {
    GameObject::destroy(title->gameObject());
    // Before the frame's flush frees it, the removed label is already gone from the list.
    EXPECT_EQ(names(ui->drawList(engine)), (std::vector<std::string>{"Backdrop", "Play", "Badge"}));
}

TEST_F(UiDrawList, UiTypesCarryTheirFieldsForContentAndTraces) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"UIWidget", {"rect", "color", "alpha", "depth", "texture"}},
        {"UILabel", {"text", "color", "fontSize", "rect", "depth", "align"}},
        {"UIButton", {"rect", "color", "caption", "depth", "onClick", "isEnabled", "clickSound"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* info = TypeRegistry::instance().find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> fields;
        for (const auto& f : info->fields) fields.push_back(f.name);
        EXPECT_EQ(fields, c.fields) << c.type;
    }
    // Content sets a field through the table and the component sees it.
    const TypeInfo* label = TypeRegistry::instance().find("UILabel");
    label->field("text")->set(*title, Value(std::string("Stag")));
    label->field("fontSize")->set(*title, Value(int64_t{30}));
    EXPECT_EQ(title->text, "Stag");
    EXPECT_EQ(title->fontSize, 30);
    EXPECT_EQ(std::get<Rect>(TypeRegistry::instance().find("UIButton")->field("rect")->get(*play)), play->rect);
}
