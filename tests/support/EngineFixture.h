#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/core/BuildSettings.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiTypes.h"
#include "support/TestScenes.h"

namespace hunt::test {

// What the game-logic fixtures share: the game's types registered with their statics reset, an
// engine with the input system that reports its events to the fixture, an in-memory settings
// store that counts saves and keeps the keys of changing writes, a code-built scene source
// (`scenes`, installed by the fixtures that load scenes or spawn templates) and helpers to make
// and find objects, run frames and press keys. Each fixture adds its systems and its scene.
struct EngineFixture : ::testing::Test, EventSink {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
    TestScenes scenes;
    InputSystem* input = nullptr;
    int saves = 0;
    std::vector<std::string> writes;  // keys, in order of the writes that changed them

    void event(std::string_view, std::span<const EventField>) override {}

    void SetUp() override {
        registerUiTypes(TypeRegistry::instance());
        registerGameTypes();
        TypeRegistry::instance().resetStatics();
        engine = std::make_unique<Engine>();
        Time::setTimeScale(1);
        engine->addSink(this);
        input = engine->addSystem(std::make_unique<InputSystem>());
        saves = 0;
        writes.clear();
        freshPrefs();
    }
    void TearDown() override {
        PlayerPrefs::bind(nullptr);
        engine.reset();
        BuildSettings::clear();
        TypeRegistry::instance().resetStatics();
    }

    // An empty settings store in place of the current one.
    void freshPrefs() {
        PrefsStore::Callbacks cb;
        cb.saved = [this] { ++saves; };
        cb.changed = [this](const std::string& key, const PrefValue&) { writes.push_back(key); };
        prefs = PrefsStore::openInMemory(cb);
        PlayerPrefs::bind(prefs.get());
    }

    GameObject* make(const std::string& name, GameObject* parent = nullptr) { return engine->scene().create(name, parent); }
    GameObject* make(const std::string& name, const char* tag) {
        GameObject* o = make(name);
        if (*tag) o->setTag(tag);
        return o;
    }
    // A copy of a template (from `scenes`) as the game spawns one.
    GameObject* spawn(const std::string& resource, vec3 position = vec3(0), quat rotation = quat(1, 0, 0, 0)) {
        return GameObject::instantiate(Prefab{resource}, position, rotation);
    }
    GameObject* named(const std::string& name) const {
        for (GameObject* o : engine->scene().objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    bool shown(const std::string& name) const {
        const GameObject* o = named(name);
        return o && o->activeSelf();
    }

    void frames(int n = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    void holdKey(const char* key, bool down) {
        if (down)
            input->next().keys.insert(key);
        else
            input->next().keys.erase(key);
    }
    // A key goes down this frame and up the next.
    void pressKey(const char* key) {
        holdKey(key, true);
        frames();
        holdKey(key, false);
        frames();
    }
};

}  // namespace hunt::test
