#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"

using namespace hunt;

namespace {

// A stag-like rig: Stag / Model / {Body, Head, four legs}, animated with the hunt's clips.
Animation* stagRig(Engine& engine) {
    GameObject* stag = engine.scene().create("Stag");
    GameObject* model = engine.scene().create("Model", stag);
    for (const char* name : {"Body", "Head", "LegFL", "LegFR", "LegBL", "LegBR"}) engine.scene().create(name, model);
    const TypeInfo* type = TypeRegistry::instance().find("Animation");
    std::unique_ptr<Component> c = type->create();
    type->field("clips")->set(*c, Value(std::vector<std::string>{"idle1", "walk", "run", "death", "hornAttack1"}));
    type->field("clip")->set(*c, Value(std::string("idle1")));
    auto* a = static_cast<Animation*>(stag->attach(std::move(c)));
    a->awake();
    return a;
}

}  // namespace

// One engine step of the animation system over N stags, each always in the middle of a cross-fade
// between two moving clips (the dearest case: every part posed from two clips). Target: 10 players
// well under 5 us.
static void BM_AnimationStepWhileFading(benchmark::State& state) {
    registerAnimTypes(TypeRegistry::instance());
    Engine engine;
    AnimationSystem* system = engine.addSystem(std::make_unique<AnimationSystem>());
    std::vector<Animation*> stags;
    for (int i = 0; i < state.range(0); ++i) stags.push_back(stagRig(engine));
    const char* clips[] = {"walk", "run"};
    int steps = 0, next = 0;
    for (auto _ : state) {
        if (steps++ % 30 == 0) {
            for (Animation* a : stags) a->crossFade(clips[next], 1.0f);  // 1 s fades, restarted every 0.5 s
            next ^= 1;
        }
        system->engineStep(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationStepWhileFading)->Arg(1)->Arg(10)->Arg(100);

// The same over steady clips (no fade running): the common case of a herd grazing or running.
static void BM_AnimationStepSteady(benchmark::State& state) {
    registerAnimTypes(TypeRegistry::instance());
    Engine engine;
    AnimationSystem* system = engine.addSystem(std::make_unique<AnimationSystem>());
    for (int i = 0; i < state.range(0); ++i) stagRig(engine)->play(i % 2 ? "run" : "idle1");
    for (auto _ : state) system->engineStep(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationStepSteady)->Arg(10);
