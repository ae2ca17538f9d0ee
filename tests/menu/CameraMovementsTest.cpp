// The simple camera drift: near camera point 1, a little toward point 2, facing along that vector.
#include "MenuFixture.h"
#include "menu/CameraMovements.h"

using namespace hunt;
using hunt::test::MenuFixture;

// The position is worked out afresh from CamP1 in every frame and does not build up. That is why
// the first two steps, with the same dt, expect the same x.
TEST_F(MenuFixture, CameraMovementsStaysNearTheFirstPointFacingAlongIt) {
    const vec3 points[] = {{10, 5, 0}, {20, 5, 0}, {0, 0, 50}, {0, 0, 60}};
    for (int i = 0; i < 4; ++i) make("CamP" + std::to_string(i + 1))->transform().setLocalPosition(points[i]);
    auto* drift = make("Camera")->addComponent<CameraMovements>();
    struct Step {
        double dt;
        float x;  // 10 + 10 x min(dt x 1.3, 1)
    };
    // For 0.25 s the share is 0.25 x 1.3 = 0.325 of the 10 units between the points, so x is
    // 13.25.
    const Step steps[] = {{1.0 / 60, 10 + 13.0f / 60}, {1.0 / 60, 10 + 13.0f / 60}, {0.25, 13.25f}, {1.0 / 3, 10 + 13.0f / 3}};
    for (const Step& s : steps) {
        frames(1, s.dt);
        const vec3 q = drift->transform().position();
        EXPECT_NEAR(q.x, s.x, 1e-4f) << s.dt;
        EXPECT_NEAR(q.y, 5, 1e-4f) << s.dt;
        const vec3 f = drift->transform().forward();
        // The direction is the camera's own position seen from the origin, so it changes with x.
        EXPECT_NEAR(glm::dot(f, glm::normalize(q)), 1, 1e-5f) << "facing along the position vector";
    }
    EXPECT_FLOAT_EQ(drift->speed, 1.3f);
    ASSERT_EQ(drift->CamPoints.size(), 4u);
    EXPECT_EQ(drift->CamPoints[3].get(), named("CamP4"));
}
