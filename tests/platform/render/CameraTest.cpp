/*
 * Checks how the main camera is found, how a culling mask selects layers and which way the
 * camera's matrices map the world to the screen. Each test gets its own fixture and engine, and
 * builds cameras as components on tagged objects in that engine's scene.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"

using namespace hunt;

namespace {

struct CameraTest : ::testing::Test {
    Engine engine;
    CameraTest() { registerRenderTypes(TypeRegistry::instance()); }

    Camera* camera(const char* name, const char* tag) {
        GameObject* o = engine.scene().create(name);
        o->setTag(tag);
        return o->addComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveMainCameraObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* minimap = camera("Minimap", "");
    Camera* off = camera("Off", "MainCamera");
    off->enabled = false;
    EXPECT_EQ(Camera::main(), nullptr) << "a disabled camera and an untagged one are not the main camera";
    Camera* hidden = camera("Hidden", "MainCamera");
    hidden->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an inactive object is not searched";
    Camera* player = camera("Player camera", "MainCamera");
    EXPECT_EQ(Camera::main(), player);
    hidden->gameObject()->setActive(true);
    Camera* found = Camera::main();
    // Two cameras now qualify, and the test leaves open which one is returned.
    EXPECT_TRUE(found == player || found == hidden);
    EXPECT_NE(found, minimap);
}

// An empty mask draws everything, including the layer with no name. Once the mask names a layer,
// only listed ones are drawn.
TEST_F(CameraTest, CullingMaskNamesTheLayersDrawn) {
    Camera* main = camera("Main", "MainCamera");
    EXPECT_TRUE(main->draws(""));
    EXPECT_TRUE(main->draws("gun"));
    main->cullingMask = {"gun"};
    EXPECT_TRUE(main->draws("gun"));
    EXPECT_FALSE(main->draws(""));
}

// Looking along +Z with +Y up, a right-handed view would put +X on the left. Expecting it on the
// right pins the left-handed convention.
TEST_F(CameraTest, ViewPutsForwardInFrontAndRightOnTheRight) {
    Camera* cam = camera("Main", "MainCamera");
    GameObject* o = cam->gameObject();
    o->transform().setPosition(vec3(10, 2, 5));
    o->transform().lookAt(vec3(10, 2, 50));  // looking along +Z
    glm::mat4 vp = cam->projection(1.6f) * cam->view();
    auto ndc = [&](vec3 p) {
        // Dividing by w gives screen coordinates from -1 to 1. This suits points ahead only, so
        // the point behind is checked by the sign of its undivided w.
        vec4 c = vp * vec4(p, 1);
        return vec3(c) / c.w;
    };
    vec3 ahead = ndc(vec3(10, 2, 20));
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_NEAR(ahead.y, 0, 1e-4);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(ndc(vec3(12, 2, 20)).x, 0) << "world +X is screen right when looking along +Z";
    EXPECT_GT(ndc(vec3(10, 4, 20)).y, 0) << "world +Y is screen up";
    vec4 behind = vp * vec4(10, 2, 0, 1);
    EXPECT_LT(behind.w, 0) << "a point behind the camera is clipped";
}
