/*
 * Gives a hunt test a running engine and a scene to referee. SetUp empties the counters, registers
 * three scenes and starts the ad service. A test then calls buildHunt, adds stags with stag() and
 * steps frames, while the event hook turns engine events into figures the test can check.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hunt/MasterChild.h"
#include "menu/MenuManager.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UILabel.h"
#include "progress/GameMaster.h"
#include "support/EngineFixture.h"

namespace hunt::test {

// A hunt scene built in code with everything the referee looks up, on the shared engine with an
// initialised ad service. Counts "ad show" events and keeps the log lines.
struct HuntFixture : EngineFixture {
    AdService* ads = nullptr;
    MasterChild* master = nullptr;
    AudioSource* music = nullptr;
    int adShows = 0;
    std::vector<std::string> logs;

    void event(std::string_view name, std::span<const EventField> fields) override {
        // Fields are read by position, the first being a string. Ad events other than "show" are
        // ignored.
        if (name == "ad" && std::get<std::string>(fields[0].value) == "show") ++adShows;
        if (name == "log") logs.push_back(std::get<std::string>(fields[0].value));
    }

    void SetUp() override {
        adShows = 0;
        logs.clear();
        EngineFixture::SetUp();
        engine->sceneList().entries = {{0, "Startup", ""}, {1, "Menu", ""}, {2, "1", ""}};
        ads = engine->addSystem(std::make_unique<AdService>(*engine));
        ads->initialize("test", true);
    }

    // The scene of the referee: panels, HUD, controls, minimap, player, start points and labels.
    void buildHunt(int levelNo, float designerTime = 60) {
        // The level goes in before the referee exists, and a test may still change it until the
        // first frame.
        GameMaster::LevelNo = levelNo;
        for (const char* n : {"Pause", "GameOver", "Escape", "LevelComplet", "PlayMode", "TouchControls", "Minimap"}) make(n);
        GameObject* player = make("Player", "Player");
        // Matches none of the start points, so a test can tell a moved player from one left alone.
        player->transform().setLocalPosition({1, 2, 3});
        GameObject* pauseButton = make("PauseButton");
        GameObject* hm = make("HuntMaster");
        master = hm->addComponent<MasterChild>();
        music = hm->addComponent<AudioSource>();
        master->pauseButton = pauseButton;
        const char* starts[] = {"JunglePos", "DesertPos", "MountainPos", "SnowPos"};
        ObjectRef* fields[] = {&master->JunglePos, &master->DesertPos, &master->MountainPos, &master->SnowPos};
        for (int i = 0; i < 4; ++i) {
            GameObject* s = make(starts[i]);
            // The start points stand at x = 100, 200, 300 and 400, so x alone names the area.
            s->transform().setLocalPosition({100.0f * (i + 1), 0, 5});
            *fields[i] = s;
        }
        master->timeLabel = make("TimeLabel")->addComponent<UILabel>();
        master->StagesLabel = make("StagsLabel")->addComponent<UILabel>();
        master->Levelstime = designerTime;
    }
    GameObject* stag() { return make("Stag", "Enemy"); }
};

}  // namespace hunt::test
