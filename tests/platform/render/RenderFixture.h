#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "progress/GameMaster.h"
#include "support/OffscreenVideo.h"
#include "support/ScratchDir.h"

namespace hunt::rendertest {

// An off-screen window (SDL's offscreen driver, Mesa through EGL) and the shipped content, with
// an engine that loads its scenes the way the game does.
struct RenderFixture : ::testing::Test {
    hunt::test::OffscreenVideo video;  // before the window, which goes first
    std::unique_ptr<Window> window;
    std::unique_ptr<Content> content;
    std::unique_ptr<PrefsStore> prefs = PrefsStore::openInMemory();
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    std::string error;
    hunt::test::ScratchDir scratch{"hunt-render"};  // screenshots

    void SetUp() override {
        window = Window::open(640, 400, "Hunt render test", error);
        ASSERT_NE(window, nullptr) << error;
        registerGameTypes();
        std::vector<ContentError> errors;
        content = Content::open(defaultContentDir(), "scenes.json", errors);
        ASSERT_NE(content, nullptr) << (errors.empty() ? "content" : errors.front().text());
        PlayerPrefs::bind(prefs.get());
        EngineConfig config;
        config.screenWidth = 640;
        config.screenHeight = 400;
        engine = std::make_unique<Engine>(config);
        engine->addSystem(std::make_unique<InputSystem>());
        ui = engine->addSystem(std::make_unique<UiSystem>(*engine));
        addRuntimeSystems(*engine, defaultContentDir());
        content->install(*engine);
        ui->setScreenSize(640, 400);
    }
    void TearDown() override {
        engine.reset();
        PlayerPrefs::bind(nullptr);
        window.reset();
    }

    // Loads a scene of the main list with a chosen level, then runs a few frames.
    void load(int index, int levelNo = 0, int frames = 3) {
        GameMaster::LevelNo = levelNo;
        ASSERT_TRUE(engine->loadSceneNow(index, error)) << error;
        run(frames);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine->frame(1.0 / 60);
    }

    // The main camera; when the scene has none, one is put at eye height on the player looking
    // along its forward direction (so the view does not depend on who adds the player's camera).
    Camera* mainCamera() {
        if (Camera* c = Camera::main()) return c;
        GameObject* eye = engine->scene().create("TestEye");
        eye->setTag("MainCamera");
        if (GameObject* player = GameObject::findWithTag("Player")) {
            eye->transform().setPosition(player->transform().position() + vec3(0, 1.7f, 0));
            eye->transform().setRotation(player->transform().rotation());
        }
        return eye->addComponent<Camera>();
    }

    // Draws one frame and reads it back (and keeps it as a PNG named by the test and tag in the
    // folder $HUNT_RENDER_TEST_KEEP names, when set, for a person to look at).
    Image shoot(const std::string& tag = "") {
        window->draw(*engine, ui->drawList(*engine));
        const std::string png = scratch.file("shot.png");
        Image shot;
        EXPECT_TRUE(window->saveScreenshot(png)) << window->error();
        EXPECT_TRUE(Image::load(png, shot, error)) << error;
        if (const char* keep = std::getenv("HUNT_RENDER_TEST_KEEP")) shot.savePng(std::string(keep) + "/" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + tag + ".png", error);
        return shot;
    }
};

}  // namespace hunt::rendertest
