// The menu scene as the game runs it headless: a whole frame (controller re-applying its visual
// state, the camera tour, the UI layout) and loading the scene from its content file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"

#include "menu/MenuManager.h"
#include "platform/ui/UiDrawItem.h"

using namespace hunt;

namespace {

struct Menu : bench::HeadlessGame {
    std::vector<UiDrawItem> items;

    // The menu scene with levels 2 of Jungle and Desert open.
    Menu() : HeadlessGame("scenes.json") {
        prefs->setInt("JL2", 1);
        prefs->setInt("DL2", 1);
        load(1);
    }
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
