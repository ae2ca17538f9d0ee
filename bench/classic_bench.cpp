// The classic screens as the game runs them headless: a whole frame with its GUI passes on the
// title and on a wolf hunt with ten roaming wolves (classic scene 6).
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "platform/gui/GuiSystem.h"

using namespace hunt;

namespace {

void frames(benchmark::State& state, int scene) {
    bench::HeadlessGame c("classic/scenes.json");
    if (!c.load(scene)) {
        state.SkipWithError("the classic scene did not load");
        return;
    }
    c.frames(60);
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
