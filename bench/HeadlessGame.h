#pragma once
// The game as the headless runner builds it, for benchmarks: content, an in-memory settings
// store, the engine with input, UI and the runtime systems, and one scene loaded.
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"

namespace hunt::bench {

struct HeadlessGame {
    std::unique_ptr<Content> content;
    std::unique_ptr<PrefsStore> prefs = PrefsStore::openInMemory();
    std::unique_ptr<Engine> engine;  // null when the content or the scene did not load
    UiSystem* ui = nullptr;

    // sceneList: "scenes.json" or "classic/scenes.json". The settings are bound before anything
    // runs, so a caller may write some before load(). navCacheDir keeps baked navmeshes ("" bakes each load).
    explicit HeadlessGame(const std::string& sceneList, const std::string& navCacheDir = {}) {
        registerGameTypes();
        std::vector<ContentError> errors;
        content = Content::open(defaultContentDir(), sceneList, errors);
        if (!content) return;
        PlayerPrefs::bind(prefs.get());
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<InputSystem>());
        ui = engine->addSystem(std::make_unique<UiSystem>(*engine));
        addRuntimeSystems(*engine, defaultContentDir(), navCacheDir);
        content->install(*engine);
    }
    ~HeadlessGame() { PlayerPrefs::bind(nullptr); }

    // Loads a scene of the list; false (and no engine) when it cannot.
    bool load(int index) {
        std::string error;
        if (engine && !engine->loadSceneNow(index, error)) engine.reset();
        return engine != nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
};

}  // namespace hunt::bench
