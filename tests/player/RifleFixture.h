#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/GuiSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "player/GunBehaviour.h"
#include "player/Movement.h"
#include "support/EngineFixture.h"

namespace hunt::test {

// The rifle's scene: player with Movement, main camera, gun view, minimap root and spawn points,
// on the shared engine with physics and the GUI passes; the bullet, muzzle flash and shell (and
// any stag a test spawns) are the shipped templates. Counts spawns and removals by template or
// object name and "audio" plays.
struct RifleFixture : EngineFixture {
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
        spawns.clear();
        removals.clear();
        plays = 0;
        EngineFixture::SetUp();
        engine->addSystem(std::make_unique<PhysicsSystem>());
        gui = engine->addSystem(std::make_unique<GuiSystem>(*engine));
        scenes.useShippedTemplates();
        scenes.install(*engine);
        build();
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
