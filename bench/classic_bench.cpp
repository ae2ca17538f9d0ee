// The classic screens as the game runs them headless: a whole frame with its GUI passes on the
// title and on a wolf hunt with ten roaming wolves (classic scene 6).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"

using namespace hunt;

namespace {

struct Classic {
    std::unique_ptr<Content> content;
    std::unique_ptr<PrefsStore> prefs = PrefsStore::openInMemory();
    std::unique_ptr<Engine> engine;

    explicit Classic(int scene) {
        registerGameTypes();
        std::vector<ContentError> errors;
        content = Content::open(defaultContentDir(), "classic/scenes.json", errors);
        if (!content) return;
        PlayerPrefs::bind(prefs.get());
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<InputSystem>());
        engine->addSystem(std::make_unique<UiSystem>(*engine));
        addRuntimeSystems(*engine, defaultContentDir());
        content->install(*engine);
        std::string error;
        if (!engine->loadSceneNow(scene, error)) engine.reset();
    }
    ~Classic() { PlayerPrefs::bind(nullptr); }
};

void frames(benchmark::State& state, int scene) {
    Classic c(scene);
    if (!c.engine) {
        state.SkipWithError("the classic scene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) c.engine->frame(1.0 / 60);
    for (auto _ : state) {
        c.engine->frame(1.0 / 60);
        benchmark::DoNotOptimize(GuiSystem::of(*c.engine)->drawList().data());
    }
}

}  // namespace

// The title: background, title, play, both switches and the link, drawn in the layout and
// repaint passes. Target: at most 40 µs of CPU.
static void BM_ClassicTitleFrame(benchmark::State& state) { frames(state, 0); }
BENCHMARK(BM_ClassicTitleFrame)->Unit(benchmark::kMicrosecond);

// A wolf hunt with ten wolves walking the navmesh, the player rig, touch controls, minimap and
// the overlay's pause button. Target: at most 40 µs of CPU.
static void BM_ClassicWolfHuntFrame(benchmark::State& state) { frames(state, 6); }
BENCHMARK(BM_ClassicWolfHuntFrame)->Unit(benchmark::kMicrosecond);
