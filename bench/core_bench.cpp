#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"

using namespace hunt;

// Counting the 10 objects tagged "Enemy" among many untagged ones: the cost follows the tagged count.
static void BM_CountTaggedAmongMany(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.scene().create("Prop");
    for (int i = 0; i < 10; ++i) engine.scene().create("Stag")->setTag("Enemy");
    std::vector<GameObject*> found;
    for (auto _ : state) {
        engine.scene().findAllWithTag("Enemy", found);
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(BM_CountTaggedAmongMany)->Arg(100)->Arg(10000);
