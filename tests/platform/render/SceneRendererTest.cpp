#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/Image.h"
#include "platform/render/LodMeshSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SpotLight.h"
#include "platform/render/Window.h"
#include "platform/content/ContentFolder.h"
#include "support/OffscreenVideo.h"
#include "support/ScratchDir.h"
#include "support/TestModel.h"

using namespace hunt;

namespace {

const Color kRed{0.9f, 0.1f, 0.1f, 1};
const Color kBlue{0.1f, 0.1f, 0.9f, 1};
const Color kGreen{0.1f, 0.8f, 0.1f, 1};

// Hand-built scenes of boxes seen by cameras, drawn in an off-screen window and read back.
struct SceneRendererTest : ::testing::Test {
    hunt::test::OffscreenVideo video;  // before the window, which goes first
    std::unique_ptr<Window> window;
    Engine engine;
    std::string error;
    hunt::test::ScratchDir scratch{"hunt-scene-renderer"};  // screenshots

    void SetUp() override {
        window = Window::open(320, 200, "Hunt scene renderer test", error);
        ASSERT_NE(window, nullptr) << error;
    }
    void TearDown() override {
        window.reset();
    }

    // A camera at `at` looking along +z (the engine's forward), like the hunt's eye.
    Camera* camera(vec3 at, float nearClip = 0.2f, float farClip = 700) {
        GameObject* o = engine.scene().create("Eye");
        o->transform().setPosition(at);
        Camera* c = o->addComponent<Camera>();
        c->nearClip = nearClip;
        c->farClip = farClip;
        return c;
    }
    // A first-person overlay: drawn after the main view, keeping its picture, seeing only `layer`.
    Camera* overlay(vec3 at, const std::string& layer) {
        Camera* c = camera(at, 0.05f, 5);
        c->depth = 1;
        c->clearDepthOnly = true;
        c->cullingMask = {layer};
        return c;
    }
    void box(vec3 centre, vec3 size, Color colour, const std::string& layer = "") {
        GameObject* o = engine.scene().create("Box");
        o->transform().setPosition(centre);
        o->transform().setLocalScale(size);
        MeshRenderer* m = o->addComponent<MeshRenderer>();
        m->mesh = "box";
        m->color = colour;
        m->layer = layer;
    }
    Image shoot() {
        window->draw(engine, {});
        EXPECT_EQ(window->takeGlError(), 0u);
        const std::string png = scratch.file("shot.png");
        Image shot;
        EXPECT_TRUE(window->saveScreenshot(png)) << window->error();
        EXPECT_TRUE(Image::load(png, shot, error)) << error;
        std::filesystem::remove(png);
        return shot;
    }
};

// A green wall 10 units square standing across its object's Z axis, drawn from both sides, whose
// chunk bounds are known before its mesh is built; it counts the builds.
struct CountedWall : Component, LodMeshSource {
    int builds = 0;
    std::vector<LodMesh::Chunk> bounds{{vec3(0), 7.1f, 5}};
    std::shared_ptr<const LodMesh> lodMesh() override {
        if (mesh_) return mesh_;
        ++builds;
        auto m = std::make_shared<LodMesh>();
        for (const auto& [x, y] : {std::pair{-5, -5}, {5, -5}, {5, 5}, {-5, 5}})
            m->vertices.push_back({float(x), float(y), 0, 0, 0, -1, 25, 200, 25, 255});
        m->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        m->chunks = bounds;
        m->ranges = {{{0, 12}}};
        mesh_ = std::move(m);
        return mesh_;
    }
    const std::vector<LodMesh::Chunk>* chunkBounds() override { return &bounds; }

private:
    std::shared_ptr<const LodMesh> mesh_;
};

// Which of the three test colours a lit pixel shows most of ('r', 'g', 'b'), or '-' for none (the sky).
char hue(const uint8_t* px) {
    const int r = px[0], g = px[1], b = px[2];
    if (r > g + 40 && r > b + 40) return 'r';
    if (g > r + 40 && g > b + 40) return 'g';
    if (b > r + 40 && b > g + 40) return 'b';
    return '-';
}

}  // namespace

// A face a little in front of another wins across the view's range, with and without a camera
// drawn over the view (which takes its own part of the depth range).
TEST_F(SceneRendererTest, ANearerFaceHidesOneJustBehindItFarAway) {
    struct Case {
        float distance;  // to the far face, metres
        float gap;       // how much nearer the small face is, metres
        bool overlayCamera;
    };
    const Case cases[] = {
        {2, 0.005f, false}, {2, 0.005f, true}, {30, 0.12f, false}, {30, 0.12f, true}, {80, 0.8f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + ", gap " + std::to_string(c.gap) +
                     (c.overlayCamera ? ", with an overlay camera" : ""));
        engine.scene().clear();
        camera(vec3(0));
        if (c.overlayCamera) overlay(vec3(0), "gun");
        const float span = c.distance * 1.2f;  // half the wall's width: it fills the view
        box(vec3(0, 0, c.distance + 0.5f), vec3(span * 2, span * 2, 1), kRed);
        box(vec3(0, 0, c.distance - c.gap + 0.5f), vec3(span * 0.2f, span * 0.2f, 1), kBlue);
        const Image shot = shoot();
        EXPECT_EQ(hue(shot.at(160, 100)), 'b') << "the nearer face at the middle";
        EXPECT_EQ(hue(shot.at(20, 20)), 'r') << "the far wall round it";
    }
}

// A mesh that fills much of the view is drawn after the others, and depth still decides: a box in
// front of a huge wall shows, one behind it does not, whichever was made first.
TEST_F(SceneRendererTest, AHugeMeshDrawnLastStillHidesWhatIsBehindIt) {
    struct Case {
        float smallBoxZ;
        bool wallFirst;
        char expected;
    };
    const Case cases[] = {{5, true, 'b'}, {5, false, 'b'}, {15, true, 'r'}, {15, false, 'r'}};
    for (const Case& c : cases) {
        SCOPED_TRACE("small box at " + std::to_string(c.smallBoxZ) + (c.wallFirst ? ", wall made first" : ""));
        engine.scene().clear();
        camera(vec3(0));
        if (c.wallFirst) box(vec3(0, 0, 10), vec3(200, 200, 1), kRed);
        box(vec3(0, 0, c.smallBoxZ), vec3(1, 1, 1), kBlue);
        if (!c.wallFirst) box(vec3(0, 0, 10), vec3(200, 200, 1), kRed);
        const Image shot = shoot();
        EXPECT_EQ(hue(shot.at(160, 100)), c.expected);
        EXPECT_EQ(hue(shot.at(10, 10)), 'r');
    }
}

// An overlay camera's meshes lie over the main view even where the world is nearer (a gun never
// goes into a wall), and among themselves the nearer still hides the farther.
TEST_F(SceneRendererTest, AnOverlayCameraDrawsOverTheWorldWithItsOwnDepth) {
    camera(vec3(0));
    overlay(vec3(0), "gun");
    box(vec3(0, 0, 0.6f), vec3(10, 10, 0.2f), kRed);            // a wall right before the eye
    box(vec3(0, 0, 1.5f), vec3(0.3f, 0.3f, 0.2f), kBlue, "gun");  // behind the wall in the world
    box(vec3(0, 0, 2.5f), vec3(1.2f, 1.2f, 0.2f), kGreen, "gun"); // further still, larger
    const Image shot = shoot();
    EXPECT_EQ(hue(shot.at(160, 100)), 'b') << "the nearer gun part, over the wall";
    EXPECT_EQ(hue(shot.at(160, 70)), 'g') << "the farther gun part round it";
    EXPECT_EQ(hue(shot.at(10, 10)), 'r') << "the wall where the gun is not";
}

// A model's mesh is drawn in its vertex colours times its renderer's colour; a model that does not
// load draws nothing, says so once, and costs no OpenGL error.
TEST_F(SceneRendererTest, AModelMeshShowsItsVertexColoursTintedAndABrokenOneNothing) {
    hunt::test::ContentFolder folder;
    folder.write("models/green.gltf", hunt::test::TestModel(40, 220, 50).text());
    folder.write("models/white.gltf", hunt::test::TestModel(255, 255, 255).text());
    window->setContentDir(folder.dir());
    struct Logs : EventSink {
        std::vector<std::string> lines;
        void event(std::string_view name, std::span<const EventField> fields) override {
            if (name == "log") lines.push_back(std::get<std::string>(fields[0].value));
        }
    } logs;
    engine.addSink(&logs);
    camera(vec3(0, 0, -5));
    auto gem = [&](vec3 at, const char* model, Color tint) {
        GameObject* o = engine.scene().create("Gem");
        o->transform().setPosition(at);
        MeshRenderer* m = o->addComponent<MeshRenderer>();
        m->model = model;
        m->mesh = "Gem";
        m->color = tint;
    };
    gem(vec3(-1.5f, 0, 0), "models/green.gltf", Color{});
    gem(vec3(1.5f, 0, 0), "models/white.gltf", kRed);
    gem(vec3(0, 1.6f, 0), "models/missing.gltf", Color{});
    const Image shot = shoot();
    const std::string sides = {hue(shot.at(108, 100)), hue(shot.at(212, 100))};
    EXPECT_TRUE(sides == "gr" || sides == "rg") << sides;
    const uint8_t* missing = shot.at(160, 45);
    const uint8_t* sky = shot.at(5, 5);
    EXPECT_TRUE(std::equal(missing, missing + 3, sky)) << "nothing drawn where the missing model would be";
    shoot();  // a second frame says nothing more
    engine.removeSink(&logs);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("models/missing.gltf"), std::string::npos) << logs.lines[0];
}

// Brightness of a pixel, 0 to 765.
int brightness(const uint8_t* px) { return px[0] + px[1] + px[2]; }

// A contact shadow darkens the floor under its object most in the middle, fading out to the bare
// floor past its rim; one on the gun's layer would be wrong, so an overlay camera draws none.
TEST_F(SceneRendererTest, AContactShadowDarkensTheFloorUnderItsObjectSoftly) {
    Camera* eye = camera(vec3(0, 4, -4));
    eye->transform().setRotation(glm::angleAxis(glm::radians(45.0f), vec3(1, 0, 0)));  // looking down at the origin
    box(vec3(0, -0.5f, 0), vec3(20, 1, 20), Color{0.8f, 0.8f, 0.8f, 1});
    GameObject* thing = engine.scene().create("Thing");
    ContactShadow* shadow = thing->addComponent<ContactShadow>();
    shadow->radius = 1;
    shadow->strength = 0.6f;
    const Image shot = shoot();
    const int middle = brightness(shot.at(160, 100)), halfway = brightness(shot.at(160 + 20, 100)),
              bare = brightness(shot.at(160 + 100, 100));
    EXPECT_LT(middle, bare * 0.6) << "dark in the middle";
    EXPECT_GT(halfway, middle) << "lighter towards the rim";
    EXPECT_LT(halfway, bare);
    shadow->strength = 0;
    EXPECT_NEAR(brightness(shoot().at(160, 100)), bare, 6) << "a shadow of no strength leaves the floor bare";
}

// The sun's disc shows in the sky where the sunlight comes from, and not over a wall in front of
// it; clouds show over the sky without an OpenGL error.
TEST_F(SceneRendererTest, TheSunsDiscShowsOverTheSkyOnly) {
    Camera* eye = camera(vec3(0));
    eye->transform().setRotation(glm::angleAxis(glm::radians(-10.0f), vec3(1, 0, 0)));  // looking 10 degrees up
    GameObject* o = engine.scene().create("Look");
    SceneLook* look = o->addComponent<SceneLook>();
    look->sunDirection = vec3(0, -std::tan(glm::radians(25.0f)), -1);  // the sun ahead, 25 degrees up
    look->cloudCount = 6;
    look->skyColor = Color{0.2f, 0.3f, 0.6f, 1};
    look->fogColor = Color{0.3f, 0.4f, 0.6f, 1};
    // 15 degrees above the middle of the 60-degree view.
    const int sunY = 100 - static_cast<int>(std::lround(100 * std::tan(glm::radians(15.0f)) / std::tan(glm::radians(30.0f))));
    const int without = brightness(shoot().at(160, sunY));
    look->sunSize = 3;
    const Image open = shoot();
    EXPECT_GT(brightness(open.at(160, sunY)), 700) << "the disc, near white";
    EXPECT_GT(brightness(open.at(160, sunY)), without + 60) << "brighter than the sky there without it";
    EXPECT_NEAR(brightness(open.at(160, sunY + 40)), brightness(open.at(160 + 40, sunY + 40)), 60) << "the sky below it";
    box(vec3(0, 0, 10), vec3(40, 40, 1), kRed);
    EXPECT_EQ(hue(shoot().at(160, sunY)), 'r') << "the wall hides it";
}

// A lamp pointing down leaves a round pool of light on a floor of a few vertices: bright under it,
// the floor as before outside its cone and where the lamp is off.
TEST_F(SceneRendererTest, ASpotLightLeavesAPoolOfLightOnTheFloorUnderIt) {
    Camera* eye = camera(vec3(0, 4, -4));
    eye->transform().setRotation(glm::angleAxis(glm::radians(45.0f), vec3(1, 0, 0)));  // looking down at the origin
    box(vec3(0, -0.5f, 0), vec3(20, 1, 20), Color{0.4f, 0.4f, 0.4f, 1});
    const Image dark = shoot();
    GameObject* o = engine.scene().create("Lamp");
    o->transform().setPosition(vec3(0, 3, 0));
    o->transform().setRotation(glm::angleAxis(glm::radians(90.0f), vec3(1, 0, 0)));  // forward turned down
    SpotLight* lamp = o->addComponent<SpotLight>();
    lamp->angle = 20;
    const Image lit = shoot();
    EXPECT_GT(brightness(lit.at(160, 100)), brightness(dark.at(160, 100)) + 90) << "the pool under the lamp";
    EXPECT_NEAR(brightness(lit.at(160 + 120, 100)), brightness(dark.at(160 + 120, 100)), 6) << "outside its cone";
    lamp->intensity = 0;
    EXPECT_NEAR(brightness(shoot().at(160, 100)), brightness(dark.at(160, 100)), 6) << "a lamp that is off";
}

// A ground none of whose chunks is in a view is not built (nor put on the GPU) until one is: one
// behind the camera waits while one ahead is drawn, and shows once the camera turns to it.
TEST_F(SceneRendererTest, AGroundIsBuiltOnlyOnceAChunkOfItComesIntoView) {
    Camera* eye = camera(vec3(0));
    auto wall = [&](float z) {
        GameObject* o = engine.scene().create("Wall");
        o->transform().setPosition(vec3(0, 0, z));
        return o->addComponent<CountedWall>();
    };
    CountedWall* ahead = wall(20);
    CountedWall* behind = wall(-20);
    Image shot = shoot();
    EXPECT_EQ(ahead->builds, 1);
    EXPECT_EQ(behind->builds, 0) << "behind the camera";
    EXPECT_EQ(hue(shot.at(160, 100)), 'g');
    shoot();
    EXPECT_EQ(ahead->builds, 1) << "built once";
    eye->transform().setRotation(glm::angleAxis(glm::pi<float>(), vec3(0, 1, 0)));
    shot = shoot();
    EXPECT_EQ(behind->builds, 1);
    EXPECT_EQ(hue(shot.at(160, 100)), 'g') << "the wall behind, once turned to";
}
