// SDL events translated into an InputState with no window: the window's facts come as a PointerSpace.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/input/InputState.h"
#include "platform/input/SdlInputTranslator.h"
#include "support/SdlEvents.h"

namespace hunt::test {
namespace {

SDL_Event windowEvent(Uint32 type, Uint8 what = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = what;
    return e;
}

// A high-density screen: two drawable pixels per window point, the drawable 1280 by 800.
TEST(SdlInputTranslator, PointerEventsLandInDrawablePixelsAndAHeldMouseTapsNothing) {
    struct Case {
        const char* what;
        bool mouseHeld;
        bool tapsAsTouch;
    };
    for (const Case c : {Case{"free mouse", false, true}, Case{"held mouse", true, false}}) {
        SCOPED_TRACE(c.what);
        SdlInputTranslator translator;
        InputState s;
        const PointerSpace space{vec2(2), vec2(1280, 800), c.mouseHeld};
        translator.pump({motionEvent(100, 50, 3, 4), buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 110, 60),
                         fingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.25f)},
                        s, space);
        EXPECT_EQ(s.mouseDelta, vec2(6, 8));
        EXPECT_EQ(s.mousePosition, vec2(220, 120));
        EXPECT_EQ(s.mouseButtons.count(0), 1u) << "the click is a button either way";
        ASSERT_NE(s.touch(0), nullptr) << "the finger is touch 0";
        EXPECT_EQ(s.touch(0)->position, vec2(640, 200));
        EXPECT_EQ(s.touch(-1) != nullptr, c.tapsAsTouch);
        if (c.tapsAsTouch) {
            EXPECT_EQ(s.touch(-1)->position, vec2(220, 120));
        }
    }
}

// What one pump takes is what the window acts on: a second change of a control waits, and every
// event behind it (the window's own included) waits with it, in order.
TEST(SdlInputTranslator, APumpTakesEventsUpToASecondChangeAndNamesTheKeysThatWentDown) {
    SdlInputTranslator translator;
    InputState s;
    const PointerSpace space{vec2(1), vec2(640, 400), false};
    const std::vector<SDL_Event> taken =
        translator.pump({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W),
                         keyEvent(SDL_KEYUP, SDL_SCANCODE_F11), windowEvent(SDL_QUIT)},
                        s, space);
    ASSERT_EQ(taken.size(), 2u) << "the F11 release waits, and the quit behind it";
    EXPECT_TRUE(translator.pressedInLastPump("F11"));
    EXPECT_TRUE(translator.pressedInLastPump("W"));
    EXPECT_EQ(s.keys.count("F11"), 1u);

    SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    repeat.key.repeat = 1;
    const std::vector<SDL_Event> next = translator.pump({repeat}, s, space);
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0].type, static_cast<Uint32>(SDL_KEYUP));
    EXPECT_EQ(next[1].type, static_cast<Uint32>(SDL_QUIT));
    EXPECT_FALSE(translator.pressedInLastPump("F11")) << "a release is no press";
    EXPECT_FALSE(translator.pressedInLastPump("W")) << "a key repeat is no press";
    EXPECT_EQ(s.keys.count("F11"), 0u);

    // Focus going elsewhere lets go of everything held.
    s.mouseButtons.insert(1);
    translator.pump({windowEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST)}, s, space);
    EXPECT_TRUE(s.keys.empty());
    EXPECT_TRUE(s.mouseButtons.empty());
}

}  // namespace
}  // namespace hunt::test
