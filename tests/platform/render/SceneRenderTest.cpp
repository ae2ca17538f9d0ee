/*
 * Loads every scene of two content lists in turn, draws one frame of each and checks that OpenGL
 * reported no error and that the picture is more than a bare background. The main list is judged
 * by how many samples differ from the corner pixel, the classic one by how many distinct colours
 * appear.
 */
#include "RenderFixture.h"

#include <set>

#include "platform/core/SceneManager.h"

using namespace hunt;
using namespace hunt::rendertest;

namespace {

struct SceneRender : RenderFixture {};

}  // namespace

// Every scene of the main list, a second in: drawn without a GL error, and not a blank screen.
TEST_F(SceneRender, EverySceneOfTheListDrawsWithoutAGlError) {
    ASSERT_FALSE(content->scenes().empty());
    for (const SceneEntry& entry : content->scenes()) {
        SCOPED_TRACE(entry.file);
        load(entry.index, 1, 60);
        const Image shot = shoot(entry.name);
        EXPECT_EQ(window->takeGlError(), 0u);
        const uint8_t* first = shot.at(0, 0);
        // Samples every fifth pixel both ways and counts those whose red and green together differ
        // from the top left corner by more than 12.
        int differing = 0;
        for (int y = 0; y < shot.height; y += 5)
            for (int x = 0; x < shot.width; x += 5)
                differing += std::abs(shot.at(x, y)[0] - first[0]) + std::abs(shot.at(x, y)[1] - first[1]) > 12;
        EXPECT_GT(differing, 20) << "something is drawn over the background";
    }
}

// The classic screens' own list, the same way.
TEST_F(SceneRender, EveryClassicSceneDrawsWithoutAGlError) {
    std::vector<ContentError> errors;
    content = Content::open(defaultContentDir(), "classic/scenes.json", errors);
    ASSERT_NE(content, nullptr) << (errors.empty() ? "classic content" : errors.front().text());
    // Scenes are loaded by index, so the engine must have this list installed before the loop uses
    // its indices.
    content->install(*engine);
    ASSERT_FALSE(content->scenes().empty());
    for (const SceneEntry& entry : content->scenes()) {
        SCOPED_TRACE(entry.file);
        load(entry.index, 0, 30);
        const Image shot = shoot(entry.name);
        EXPECT_EQ(window->takeGlError(), 0u);
        std::set<int> colours;
        for (int y = 0; y < shot.height; y += 8)
            for (int x = 0; x < shot.width; x += 8) {
                const uint8_t* p = shot.at(x, y);
                // Keeps the top four bits of each channel, so slight shading does not pass for a
                // new colour: 32 and 47 count as the same.
                colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        EXPECT_GT(colours.size(), 3u) << "pictures drawn over the background";
    }
}
