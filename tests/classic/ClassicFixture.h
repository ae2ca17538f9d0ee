#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/BuildSettings.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestScenes.h"

namespace hunt::test {

// The classic scene list (0 title, 1 level select, 2 to 9 wolf hunts, 10 a spare scene) built in
// code: each index runs `build` when it loads, a "Wolf_Walk" template is an object tagged "wolf".
// An engine with input, the GUI passes at 1280 by 800 and an in-memory settings store; keeps the
// url and quit events and counts saves.
struct ClassicFixture : ::testing::Test, EventSink {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
    TestScenes scenes;
    InputSystem* input = nullptr;
    GuiSystem* gui = nullptr;
    std::function<void(int)> build = [](int) {};
    std::vector<std::string> urls;
    int saves = 0;
    int quits = 0;

    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name == "url") urls.push_back(std::get<std::string>(fields[0].value));
        if (name == "quit") ++quits;
    }

    void SetUp() override {
        registerGameTypes();
        TypeRegistry::instance().resetStatics();
        BuildSettings::set("developerAccount", "Hunt Games");
        engine = std::make_unique<Engine>();
        engine->addSink(this);
        input = engine->addSystem(std::make_unique<InputSystem>());
        gui = engine->addSystem(std::make_unique<GuiSystem>(*engine));
        gui->setScreenSize(1280, 800);
        freshPrefs();
        const char* names[] = {"Title", "LevelSelect", "WolfHunt1", "WolfHunt2", "WolfHunt3", "WolfHunt4",
                               "WolfHunt5", "WolfHunt6", "WolfHunt7", "WolfHunt8", "Spare"};
        for (int i = 0; i <= 10; ++i) scenes.add(i, names[i], [this, i](Engine&) { build(i); });
        scenes.addTemplate("Wolf_Walk", [](Engine& e) {
            GameObject* o = e.scene().create("Wolf_Walk");
            o->setTag("wolf");
            return o;
        });
        scenes.install(*engine);
        Time::setTimeScale(1);
    }
    void TearDown() override {
        PlayerPrefs::bind(nullptr);
        engine.reset();
        BuildSettings::clear();
    }

    // An empty settings store in place of the current one.
    void freshPrefs() {
        PrefsStore::Callbacks cb;
        cb.saved = [this] { ++saves; };
        prefs = PrefsStore::openInMemory(cb);
        PlayerPrefs::bind(prefs.get());
    }
    // Builds a scene at once, after any load a button asked for.
    void load(int index) {
        if (engine->pendingScene() >= 0) frames();
        std::string error;
        ASSERT_TRUE(engine->loadSceneNow(index, error)) << error;
    }
    GameObject* make(const std::string& name, GameObject* parent = nullptr) { return engine->scene().create(name, parent); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    // A finger down at a screen pixel this frame and up the next (the press lands in the second).
    void tap(float x, float y) {
        input->next().touches = {Touch{1, vec2(x, y), Touch::Phase::Began}};
        frames();
        input->next().touches = {Touch{1, vec2(x, y), Touch::Phase::Ended}};
        frames();
        input->next().touches.clear();
    }
    // Taps the middle of a rectangle of the reference layout.
    void tap(const Rect& r) { tap(r.x + r.width / 2, r.y + r.height / 2); }
    // Escape goes down this frame and up the next.
    void pressEscape() {
        input->next().keys.insert("Escape");
        frames();
        input->next().keys.erase("Escape");
        frames();
    }
    // Whether the last repaint drew this picture (or a button with it).
    bool drew(const std::string& texture) const {
        for (const GuiDrawItem& d : gui->drawList())
            if (d.texture == texture) return true;
        return false;
    }
    int buttonsDrawn() const {
        int n = 0;
        for (const GuiDrawItem& d : gui->drawList()) n += d.kind == GuiDrawItem::Kind::Button;
        return n;
    }
    // The player with its input switch, as the wolf hunts have it.
    PlayerInput* makePlayer() {
        GameObject* p = make("Player");
        p->setTag("Player");
        return p->addComponent<PlayerInput>();
    }
};

}  // namespace hunt::test
