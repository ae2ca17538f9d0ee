// A whole hunt frame as the game runs it headless: referee, spawner, stags, navigation,
// animation, physics and UI, on the shipped hunt scene.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "ScratchDir.h"
#include "platform/core/MathUtil.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "progress/GameMaster.h"

using namespace hunt;

namespace {

struct Hunt : bench::HeadlessGame {
    explicit Hunt(int levelNo) : HeadlessGame("scenes.json") {
        GameMaster::LevelNo = levelNo;
        load(2);
    }

    // Extra stags of every area, spread over their grounds, for the stress variants.
    void addStags(int count) {
        const char* templates[] = {"JungleSTAG ", "DesertSTAG", "MountSTAG", "SnowStag"};
        const vec3 centres[] = {{0, 0, 0}, {500, 0, 0}, {0, 0, 500}, {500, 0, 500}};
        Random rng(3);
        for (int i = 0; i < count; ++i) {
            const int a = i % 4;
            const vec3 p = centres[a] + vec3(rng.rangeInt(-60, 61), 0, rng.rangeInt(-60, 61));
            GameObject::instantiate(Prefab{templates[a]}, p, eulerToQuat({0, float(rng.rangeInt(0, 360)), 0}));
        }
    }
};

// One timed frame, kept out of line so that a profiler can be told to count only these.
[[gnu::noinline]] void timedFrame(Engine& engine) { engine.frame(1.0 / 60); }

void runFrames(benchmark::State& state, Hunt& hunt) {
    if (!hunt.engine) {
        state.SkipWithError("content did not open");
        return;
    }
    hunt.frames(120);  // stags chosen, set off, crowd settled
    NavWorld& nav = NavSystem::of(*hunt.engine)->world();
    double stepped = 0, avoiding = 0;
    for (auto _ : state) {
        timedFrame(*hunt.engine);
        stepped += nav.lastUpdate().stepped;
        avoiding += nav.lastUpdate().avoiding;
    }
    // How the crowd's work grows: agents moved and agents steering round a neighbour, per frame.
    const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["stags"] = static_cast<double>(hunt.engine->scene().countWithTag("Enemy"));
    state.counters["navStepped"] = stepped / frames;
    state.counters["navAvoiding"] = avoiding / frames;
}

}  // namespace

// Level 24: ten Snow stags.
static void BM_HuntFrameLevel24(benchmark::State& state) {
    Hunt hunt(24);
    runFrames(state, hunt);
}
BENCHMARK(BM_HuntFrameLevel24)->Unit(benchmark::kMicrosecond);

// The same scene with 100 and 1,000 stags over the four areas.
static void BM_HuntFrameStress(benchmark::State& state) {
    Hunt hunt(24);
    if (hunt.engine) hunt.addStags(static_cast<int>(state.range(0)) - 10);
    runFrames(state, hunt);
}
BENCHMARK(BM_HuntFrameStress)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Baking the hunt scene's navmesh from its surfaces and obstacles (no cache).
static void BM_HuntNavmeshBake(benchmark::State& state) {
    Hunt hunt(0);
    if (!hunt.engine) return state.SkipWithError("content did not open");
    const NavGeometry geometry = NavSceneBaker::gather(hunt.engine->scene());
    for (auto _ : state) {
        NavWorld world;
        std::string error;
        benchmark::DoNotOptimize(world.build(geometry, NavBuildSettings{}, &error));
    }
}
BENCHMARK(BM_HuntNavmeshBake)->Unit(benchmark::kMillisecond)->Iterations(5);

// Loading the hunt scene when its navmesh is in the cache (as on every load after the first): the
// old scene ended, the objects built, the four terrains read (heightmaps and colliders), the navmesh
// read back, and the first frame. Target 150 ms.
static void BM_HuntSceneLoadCachedNavmesh(benchmark::State& state) {
    bench::ScratchDir cache("hunt-navcache-bench");
    bench::HeadlessGame hunt("scenes.json", cache.path());
    GameMaster::LevelNo = 1;
    if (!hunt.load(2)) return state.SkipWithError("the hunt scene did not load");
    std::string error;
    for (auto _ : state) {
        if (!hunt.engine->loadSceneNow(2, error)) return state.SkipWithError(error.c_str());
        hunt.engine->frame(1.0 / 60);
    }
}
BENCHMARK(BM_HuntSceneLoadCachedNavmesh)->Unit(benchmark::kMillisecond);
