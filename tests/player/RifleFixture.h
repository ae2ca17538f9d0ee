#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "player/GunBehaviour.h"
#include "player/Movement.h"
#include "player/bulletdestry.h"
#include "support/TestScenes.h"

namespace hunt::test {

// The rifle's scene: player with Movement, main camera, gun view, minimap root, spawn points
// and the three templates, on an engine with input, physics and the GUI passes. Counts spawns
// and removals by name and "audio" plays.
struct RifleFixture : ::testing::Test, EventSink {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
    TestScenes scenes;
    InputSystem* input = nullptr;
    GuiSystem* gui = nullptr;
    GunBehaviour* gun = nullptr;
    Animator* animator = nullptr;
    Camera* mainCamera = nullptr;
    Camera* gunView = nullptr;
    GameObject* minimap = nullptr;
    std::map<std::string, int> spawns, removals;
    int plays = 0;

    void event(std::string_view name, std::span<const EventField> f) override {
        if (name == "spawn") ++spawns[std::get<std::string>(f[0].value)];
        if (name == "destroy") ++removals[std::get<std::string>(f[0].value)];
        if (name == "audio") ++plays;
    }

    void SetUp() override {
        registerGameTypes();
        engine = std::make_unique<Engine>();
        engine->addSink(this);
        input = engine->addSystem(std::make_unique<InputSystem>());
        engine->addSystem(std::make_unique<PhysicsSystem>());
        gui = engine->addSystem(std::make_unique<GuiSystem>(*engine));
        prefs = PrefsStore::openInMemory();
        PlayerPrefs::bind(prefs.get());
        scenes.addTemplate("GoodBullet", [](Engine& e) {
            GameObject* o = e.scene().create("GoodBullet");
            o->addComponent<Rigidbody>()->isKinematic = true;
            o->addComponent<Projectile>()->useGravity = false;
            return o;
        });
        scenes.addTemplate("Muzzle", [](Engine& e) {
            GameObject* o = e.scene().create("Muzzle");
            o->addComponent<bulletdestry>();
            return o;
        });
        scenes.addTemplate("Shell", [](Engine& e) {
            GameObject* o = e.scene().create("Shell");
            o->addComponent<Rigidbody>()->useGravity = false;
            return o;
        });
        scenes.install(*engine);
        build();
    }
    void TearDown() override {
        PlayerPrefs::bind(nullptr);
        engine.reset();
    }

    GameObject* make(const char* name, const char* tag = "") {
        GameObject* o = engine->scene().create(name);
        if (*tag) o->setTag(tag);
        return o;
    }

    void build() {
        minimap = make("Minimap");
        make("Player", "Player")->addComponent<Movement>();
        GameObject* cam = make("MainCamera", "MainCamera");
        mainCamera = cam->addComponent<Camera>();
        mainCamera->fieldOfView = 60;
        gunView = make("GunView")->addComponent<Camera>();
        GameObject* bullet = make("BulletSpawn");
        bullet->transform().setLocalPosition({0, 1.5f, 1});
        make("MuzzleSpawn")->transform().setLocalPosition({0, 1.5f, 1.1f});
        GameObject* shellSpawn = make("ShellSpawn");
        GameObject* rifle = make("Rifle");
        animator = rifle->addComponent<Animator>();
        animator->parameters = {"shoot", "zoom", "walk", "aim", "aimY"};
        rifle->addComponent<AudioSource>()->clip = "shot.wav";
        gun = rifle->addComponent<GunBehaviour>();
        gun->NormalCamera = mainCamera;
        gun->BulletSpawn = bullet;
        gun->ShellSpawn = shellSpawn;
        gun->crosshairText = "textures/crosshair.png";
        gun->crosshairR = {600, 360, 80, 80};
        gun->ZoomText = "textures/scope.png";
        gun->ZoomR = {0, 0, 1280, 800};
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    void hold(const char* button, bool down) { input->next().buttonOverrides[button] = down; }
    // A press of one frame followed by a frame of release.
    void press(const char* button) {
        hold(button, true);
        frames(1);
        hold(button, false);
        frames(1);
    }
    // Scope on (two frames).
    void zoomIn() { press("Fire3"); }
};

}  // namespace hunt::test
