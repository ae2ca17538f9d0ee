/*
 * Gives the menu tests a complete scene of named objects, so that they can call handlers, run
 * frames and read what is shown. SetUp prepares the build settings and the scene list, but a test
 * calls buildMenu() itself, and the component pointers are null until then. Saved values and
 * fields can be set before the first frame, when the components' start runs. Events raised along
 * the way are gathered in lists that the tests compare whole.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu/CamRotate.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UILabel.h"
#include "progress/LevelCatalogue.h"
#include "support/EngineFixture.h"

namespace hunt::test {

// The menu scene built in code on the shared engine: every panel, level button and lock by its
// name, the menu camera with its stations and centres, the two labels and the go-hunting button.
// Keeps url and ad events.
struct MenuFixture : EngineFixture {
    MenuManager* menu = nullptr;
    AudioSource* music = nullptr;
    CamRotate* cam = nullptr;
    UILabel* soundLabel = nullptr;
    UILabel* musicLabel = nullptr;
    std::vector<std::string> urls;
    std::vector<std::string> ads;  // "gameId/testMode" of each init

    void event(std::string_view name, std::span<const EventField> fields) override {
        // Gives the first field with that key, or an empty string if there is none. The field must
        // hold a string, since std::get throws on another type.
        auto text = [&](const char* key) {
            for (const auto& f : fields)
                if (f.key == key) return std::get<std::string>(f.value);
            return std::string();
        };
        if (name == "url") urls.push_back(text("url"));
        // An init is recorded only if it carries testMode, for example as "112233/live" when that
        // is false.
        if (name == "ad" && text("action") == "init")
            for (const auto& f : fields)
                if (f.key == "testMode") ads.push_back(text("gameId") + "/" + (std::get<bool>(f.value) ? "test" : "live"));
    }

    void SetUp() override {
        urls.clear();
        ads.clear();
        EngineFixture::SetUp();
        BuildSettings::set("adsGameId", "112233");
        BuildSettings::set("storeAppId", "com.hunt.game");
        // The spaces and the ampersand are there to show that the store link escapes them.
        BuildSettings::set("developerAccount", "Hunt Games & Co");
        BuildSettings::set("privacyUrl", "https://example.org/privacy");
        // Tests compare pendingScene() with these indices: 0 after leaving the showroom and 3
        // after opening it.
        engine->sceneList().entries = {{0, "Startup", ""}, {1, "Menu", ""}, {2, "1", ""}, {3, "GunStore", ""}};
    }

    // The menu scene as the controller and the camera expect it.
    void buildMenu() {
        GameObject* mm = make("MenuManager");
        menu = mm->addComponent<MenuManager>();
        music = mm->addComponent<AudioSource>();
        soundLabel = make("SoundLabel")->addComponent<UILabel>();
        musicLabel = make("MusicLabel")->addComponent<UILabel>();
        // A text that the menu never writes, so a label left alone can be told from one that was
        // set.
        soundLabel->text = musicLabel->text = "?";
        soundLabel->fontSize = musicLabel->fontSize = 20;
        menu->SoundsLabel = soundLabel;
        menu->MusicLabel = musicLabel;
        for (const char* n : {"MainMenu", "Escape"}) make(n);
        GameObject* levels = make("LevelSelection");
        GameObject* bar = make("Buttons-scene", levels);
        GameObject* go = make("GoHunting", bar);
        make("HuntingStart", levels);
        const char* panels[] = {"Jungle-Levels", "Desert-Levels", "Mountain-Levels", "Snow-Levels"};
        for (int a = 1; a <= 4; ++a) {
            GameObject* panel = make(panels[a - 1], levels);
            const auto area = static_cast<Environment>(a);
            for (int k = 1; k <= 6; ++k) make(LevelCatalogue::at(area, k)->launchHandler, panel);
            // Five locks for six levels: level 1 has none, and lock k belongs to level k + 1.
            for (int k = 1; k <= 5; ++k) make(std::string(LevelCatalogue::letter(area)) + "Lock" + std::to_string(k), panel);
        }
        menu->GoForHuntButton = go;

        // Areas on a square: centres 100 apart, each station 30 units south of its centre.
        GameObject* camera = make("MenuCamera");
        camera->setTag("menuCam");
        cam = camera->addComponent<CamRotate>();
        const vec3 centres[] = {{0, 2, 0}, {100, 2, 0}, {0, 2, 100}, {100, 2, 100}};  // J, D, M, S
        // In the same order as the centres. The numbers do not follow the areas: Jungle turns
        // about CamP2 and Desert about CamP1.
        const char* centreNames[] = {"CamP2", "CamP1", "CamP3", "CamP4"};
        const char* stations[] = {"JunglePos", "DesertPos", "MountainPos", "SnowPos"};
        for (int i = 0; i < 4; ++i) {
            make(centreNames[i])->transform().setLocalPosition(centres[i]);
            make(stations[i])->transform().setLocalPosition(centres[i] + vec3(0, 8, -30));
        }
        // Only these fields are filled in. target2, target3 and the other stations stay unset, so
        // that the camera's start has to find them by name.
        cam->target1 = named("CamP1");
        cam->target4 = named("CamP4");
        cam->SnowPos = named("SnowPos");
        cam->GoForHuntButton = go;
    }

    void holdEscape(bool down) { holdKey("Escape", down); }
};

}  // namespace hunt::test
