// The house-ad card takes the input that closes it: nothing under the card sees the tap, click or
// key, neither the retained UI, the immediate-mode GUI nor a behaviour reading keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace hunt::test {
namespace {

// What the game under the card gets: presses of a full-screen UI button and of a full-screen GUI
// button, and every frame a key was seen held, pressed or released.
class UnderTheCard : public Behaviour {
public:
    static void reflect(Reflect<UnderTheCard>& r) { r.handler("Hit", &UnderTheCard::hit); }
    int uiPresses = 0, guiPresses = 0, keyFrames = 0;
    void hit() { ++uiPresses; }
    void update() override {
        for (const char* k : {"Escape", "Space"})
            if (Input::getKey(k) || Input::getKeyDown(k) || Input::getKeyUp(k)) ++keyFrames;
    }
    void onGUI() override {
        if (Gui::button({0, 0, 1280, 800}, GuiStyle{})) ++guiPresses;
    }
};

enum class Way { Tap, Click, Key };
const char* nameOf(Way w) { return w == Way::Tap ? "Tap" : w == Way::Click ? "Click" : "Key"; }
void PrintTo(Way w, std::ostream* os) { *os << nameOf(w); }

struct AdCardInput : ::testing::TestWithParam<Way> {
    Engine engine{EngineConfig{.headless = false}};
    InputSystem* input = nullptr;
    AdService* ads = nullptr;
    UnderTheCard* game = nullptr;

    AdCardInput() {
        registerUiTypes(TypeRegistry::instance());
        TypeRegistry::instance().add<UnderTheCard>("AdTestUnderTheCard");
        // The order the runner adds them in: input, UI, then the runtime services (ads, GUI).
        input = engine.addSystem(std::make_unique<InputSystem>());
        engine.addSystem(std::make_unique<UiSystem>(engine));
        ads = engine.addSystem(std::make_unique<AdService>(engine));
        engine.addSystem(std::make_unique<GuiSystem>(engine));
        GameObject* o = engine.scene().create("Game");
        game = o->addComponent<UnderTheCard>();
        auto* button = o->addComponent<UIButton>();
        button->rect = {0, 0, 1280, 800};
        button->onClick = {HandlerLink{o->ref(), "AdTestUnderTheCard", "Hit"}};
        ads->initialize("test", true);
        frames(70);  // an ad is ready a second after initialising
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // One way of pressing: down this frame, up the next (the mouse as the window reports it: the
    // left button and touch -1 together).
    void down(Way way, int id = 1) {
        InputState& s = input->next();
        if (way == Way::Key) s.keys.insert("Escape");
        if (way == Way::Click) s.mouseButtons.insert(0);
        if (way != Way::Key) s.touches.push_back(Touch{way == Way::Click ? -1 : id, {640, 400}, Touch::Phase::Began});
        frames(1);
    }
    void up(Way way, int id = 1) {
        InputState& s = input->next();
        if (way == Way::Key) s.keys.erase("Escape");
        if (way == Way::Click) s.mouseButtons.erase(0);
        for (Touch& t : s.touches)
            if (t.id == (way == Way::Click ? -1 : id)) t.phase = Touch::Phase::Ended;
        frames(1);
    }
    int seen() const { return game->uiPresses + game->guiPresses + game->keyFrames; }
};

TEST_P(AdCardInput, TheInputThatClosesTheCardReachesNothingUnderIt) {
    const Way way = GetParam();
    ASSERT_TRUE(ads->show());
    frames(5);
    down(way);
    EXPECT_TRUE(ads->showing()) << "going down does not close the card yet";
    up(way);
    EXPECT_FALSE(ads->showing()) << "coming up closes it";
    frames(5);
    EXPECT_EQ(game->uiPresses, 0) << "the UI button under the card";
    EXPECT_EQ(game->guiPresses, 0) << "the GUI button under the card";
    EXPECT_EQ(game->keyFrames, 0) << "the key that closed the card";

    // With the card gone the same input reaches the game again.
    down(way);
    up(way);
    frames(1);
    if (way == Way::Key) {
        EXPECT_GT(game->keyFrames, 0);
    } else {
        EXPECT_EQ(game->uiPresses, 1);
        EXPECT_EQ(game->guiPresses, 1);
    }
}

// A finger already down when the card comes up is the card's until it is lifted: its lift neither
// closes the card (it was not a tap on it) nor presses what is under it.
TEST_P(AdCardInput, AFingerDownBeforeTheCardIsHeldBackUntilLifted) {
    const Way way = GetParam();
    down(way, 7);
    ASSERT_TRUE(ads->show());
    frames(3);
    up(way, 7);
    frames(3);
    EXPECT_TRUE(ads->showing()) << "only a press that began on the card closes it";
    EXPECT_EQ(game->uiPresses + game->guiPresses, 0);
    const int keyFramesBefore = game->keyFrames;
    down(way);
    up(way);
    EXPECT_FALSE(ads->showing());
    frames(3);
    EXPECT_EQ(seen(), keyFramesBefore) << "nothing more reached the game";
}

INSTANTIATE_TEST_SUITE_P(Ways, AdCardInput, ::testing::Values(Way::Tap, Way::Click, Way::Key),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace hunt::test
