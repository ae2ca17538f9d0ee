// The menu scene as the game runs it headless: a whole frame (controller re-applying its visual
// state, the camera tour, the UI layout) and loading the scene from its content file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "menu/MenuManager.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiSystem.h"

using namespace hunt;

namespace {

struct Menu {
    std::unique_ptr<Content> content;
    std::unique_ptr<PrefsStore> prefs = PrefsStore::openInMemory();
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    std::vector<UiDrawItem> items;

    Menu() {
        registerGameTypes();
        std::vector<ContentError> errors;
        content = Content::open(defaultContentDir(), "scenes.json", errors);
        if (!content) return;
        PlayerPrefs::bind(prefs.get());
        prefs->setInt("JL2", 1);
        prefs->setInt("DL2", 1);
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<InputSystem>());
        ui = engine->addSystem(std::make_unique<UiSystem>(*engine));
        addRuntimeSystems(*engine, defaultContentDir());
        content->install(*engine);
        std::string error;
        if (!engine->loadSceneNow(1, error)) engine.reset();
    }
    ~Menu() { PlayerPrefs::bind(nullptr); }
};

}  // namespace

// The level selection on the Desert area while the camera glides and orbits, with the UI's draw
// list built each frame as the window would.
static void BM_MenuFrame(benchmark::State& state) {
    Menu menu;
    if (!menu.engine) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    menu.engine->frame(1.0 / 60);
    if (auto* m = GameObject::find("MenuManager")->getComponent<MenuManager>()) {
        m->Play();
        menu.engine->frame(1.0 / 60);
        m->DesertLevels();
    }
    for (int i = 0; i < 60; ++i) menu.engine->frame(1.0 / 60);
    for (auto _ : state) {
        menu.engine->frame(1.0 / 60);
        menu.ui->drawList(*menu.engine, menu.items);
        benchmark::DoNotOptimize(menu.items.data());
    }
    state.counters["objects"] = static_cast<double>(menu.engine->scene().objects().size());
    state.counters["drawn"] = static_cast<double>(menu.items.size());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// Building the menu scene from its checked content, the old one ended first.
static void BM_MenuSceneLoad(benchmark::State& state) {
    Menu menu;
    if (!menu.engine) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    std::string error;
    for (auto _ : state) {
        if (!menu.engine->loadSceneNow(1, error)) state.SkipWithError(error.c_str());
        menu.engine->frame(1.0 / 60);  // the starts: finds, settings normalised
    }
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);
