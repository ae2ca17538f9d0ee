/*
 * Drives the house ad through a windowed engine, frame by frame, and checks both how long it stays
 * and what it draws. The ad service has to be initialised and run past its delay before show() can
 * succeed.
 */
#include <gtest/gtest.h>

#include "app/AdCard.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

using namespace hunt;

// With a window, the house-ad card stays up until the player taps it, and is drawn over the UI.
TEST(AdCard, StaysUpUntilATapAndDrawsOverEverything) {
    Engine engine(EngineConfig{.headless = false});
    auto* input = engine.addSystem(std::make_unique<InputSystem>());
    auto* ads = engine.addSystem(std::make_unique<AdService>(engine));
    ads->initialize("test", true);
    // 70 frames at 1/60 s make about 1.17 s, safely past that delay.
    for (int i = 0; i < 70; ++i) engine.frame(1.0 / 60);  // ready 1 s after initialising
    ASSERT_TRUE(ads->show());
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(ads->showing());

    // The one item already in the list plays the game's UI, so the card's own items start at index
    // 1.
    std::vector<UiDrawItem> items(1);
    addAdCard(*ads, {2560, 1600}, items);
    ASSERT_GT(items.size(), 2u);
    EXPECT_EQ(items[1].rect.width, 2560) << "the card covers the screen";
    for (size_t i = 1; i < items.size(); ++i) EXPECT_GT(items[i].depth, 1000) << "above the game's UI";

    Touch t;
    t.id = 1;
    t.position = {100, 100};
    input->next().touches.push_back(t);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(ads->showing()) << "a finger going down does not close it yet";
    // The touch is still in the input state, so only its phase changes.
    input->next().touches[0].phase = Touch::Phase::Ended;
    engine.frame(1.0 / 60);
    EXPECT_FALSE(ads->showing());
    std::vector<UiDrawItem> none;
    addAdCard(*ads, {1280, 800}, none);
    EXPECT_TRUE(none.empty());
}
