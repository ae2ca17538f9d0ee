#include "RenderFixture.h"
#include "SkyGradient.h"

#include <set>

#include "platform/render/SceneLook.h"

using namespace hunt;
using namespace hunt::rendertest;

namespace {

int distance(const uint8_t* px, Color c) {
    auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return std::abs(px[0] - ch(c.r)) + std::abs(px[1] - ch(c.g)) + std::abs(px[2] - ch(c.b));
}

struct HuntFrame : RenderFixture {};

}  // namespace

// One level of each area: the camera stands at the area's start, looking in.
TEST_F(HuntFrame, ShowsTheAreasSkyAboveAVariedView) {
    struct Case {
        int level;
        const char* area;
    };
    for (const Case c : {Case{1, "Jungle"}, Case{7, "Desert"}, Case{13, "Mountain"}, Case{19, "Snow"}}) {
        SCOPED_TRACE(c.area);
        load(2, c.level, 3);
        Camera* camera = mainCamera();
        ASSERT_NE(camera, nullptr);
        const SceneLook* look = SceneLook::nearest(engine->scene(), camera->transform().position());
        ASSERT_NE(look, nullptr) << "every area has its look";
        GameObject* ground = GameObject::find(std::string(c.area) + "Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_LT(glm::distance(look->gameObject()->transform().position(), ground->transform().position()), 1.0f)
            << "the look nearest the camera is its own area's";

        const Image shot = shoot(c.area);
        EXPECT_EQ(window->takeGlError(), 0u);
        ASSERT_EQ(shot.width, 640);
        // The top rows are the area's sky (from its fog colour at the horizon to its sky colour; the
        // Mountain's peaks rise into them), more of it than any other area's; the lower half is
        // ground and things on it, not sky.
        auto skyTop = [&](const SceneLook& l) {
            int n = 0;
            for (int x = 0; x < shot.width; x += 8) n += offSky(shot.at(x, 2), l.fogColor, l.skyColor) <= 6;
            return n;
        };
        const int own = skyTop(*look);
        EXPECT_GT(own, shot.width / 8 / 4) << "the top row is largely the area's sky";
        for (const GameObject* o : engine->scene().objects())
            if (const auto* other = o->getComponent<SceneLook>(); other && other != look) {
                EXPECT_GT(own, skyTop(*other)) << "not " << o->name() << "'s sky";
            }
        int skyLow = 0;
        for (int y = shot.height * 3 / 4; y < shot.height; y += 4)
            for (int x = 0; x < shot.width; x += 4) skyLow += distance(shot.at(x, y), look->skyColor) <= 6;
        EXPECT_EQ(skyLow, 0) << "the ground fills the bottom of the view";
        std::set<int> colours;
        for (int y = 0; y < shot.height; y += 4)
            for (int x = 0; x < shot.width; x += 4) {
                const uint8_t* p = shot.at(x, y);
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        EXPECT_GT(colours.size(), 12u) << "lit, fogged ground and objects: the frame is not uniform";
        EXPECT_LE(window->stats().drawCalls, 300);
        EXPECT_GT(window->stats().instances, 10);
    }
}
