#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "hunt/MasterChild.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UiTypes.h"
#include "menu/MenuManager.h"
#include "platform/core/BuildSettings.h"
#include "progress/GameMaster.h"

namespace hunt::test {

// A hunt scene built in code with everything the referee looks up, an in-memory settings store,
// the input system and an initialised ad service. Counts "ad show" events.
struct HuntFixture : ::testing::Test, EventSink {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
    InputSystem* input = nullptr;
    AdService* ads = nullptr;
    MasterChild* master = nullptr;
    AudioSource* music = nullptr;
    int adShows = 0;
    std::vector<std::string> logs;

    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name == "ad" && std::get<std::string>(fields[0].value) == "show") ++adShows;
        if (name == "log") logs.push_back(std::get<std::string>(fields[0].value));
    }

    void SetUp() override {
        registerUiTypes(TypeRegistry::instance());
        registerGameTypes();
        TypeRegistry::instance().resetStatics();
        adShows = 0;
        logs.clear();
        engine = std::make_unique<Engine>();
        engine->sceneList().entries = {{0, "Startup", ""}, {1, "Menu", ""}, {2, "1", ""}};
        engine->addSink(this);
        input = engine->addSystem(std::make_unique<InputSystem>());
        ads = engine->addSystem(std::make_unique<AdService>(*engine));
        ads->initialize("test", true);
        prefs = PrefsStore::openInMemory();
        PlayerPrefs::bind(prefs.get());
    }
    void TearDown() override {
        PlayerPrefs::bind(nullptr);
        engine.reset();
        TypeRegistry::instance().resetStatics();
    }

    GameObject* make(const char* name, const char* tag = "") {
        GameObject* o = engine->scene().create(name);
        if (*tag) o->setTag(tag);
        return o;
    }

    // The scene of the referee: panels, HUD, controls, minimap, player, start points and labels.
    void buildHunt(int levelNo, float designerTime = 60) {
        GameMaster::LevelNo = levelNo;
        for (const char* n : {"Pause", "GameOver", "Escape", "LevelComplet", "PlayMode", "TouchControls", "Minimap"}) make(n);
        GameObject* player = make("Player", "Player");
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
            s->transform().setLocalPosition({100.0f * (i + 1), 0, 5});
            *fields[i] = s;
        }
        master->timeLabel = make("TimeLabel")->addComponent<UILabel>();
        master->StagesLabel = make("StagsLabel")->addComponent<UILabel>();
        master->Levelstime = designerTime;
    }
    GameObject* stag() { return make("Stag", "Enemy"); }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    bool shown(const char* name) {
        for (GameObject* o : engine->scene().objects())
            if (o->name() == name) return o->activeSelf();
        return false;
    }
};

}  // namespace hunt::test
