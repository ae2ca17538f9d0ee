#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

using namespace hunt;

namespace {

// A menu-like screen: per item a panel, a label and a button, among as many plain objects.
void buildScreen(Engine& engine, int items) {
    registerUiTypes(TypeRegistry::instance());
    for (int i = 0; i < items; ++i) {
        const float x = static_cast<float>((i * 37) % 1200), y = static_cast<float>((i * 53) % 760);
        GameObject* o = engine.scene().create("Item");
        auto* w = o->addComponent<UIWidget>();
        w->rect = Rect{x, y, 80, 40};
        w->depth = i % 7;
        auto* l = engine.scene().create("Caption", o)->addComponent<UILabel>();
        l->text = "Level";
        l->rect = w->rect;
        l->depth = w->depth + 1;
        auto* b = engine.scene().create("Button", o)->addComponent<UIButton>();
        b->rect = w->rect;
        b->depth = w->depth + 2;
        engine.scene().create("Prop");
    }
}

}  // namespace

// Building the per-frame draw list (sorted by depth) into a reused vector.
static void BM_UiDrawList(benchmark::State& state) {
    Engine engine;
    UiSystem ui(engine);
    buildScreen(engine, static_cast<int>(state.range(0)));
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        ui.drawList(engine, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_UiDrawList)->Arg(24)->Arg(200)->Arg(2000);

// Finding the button a press goes to (the UI's work on a frame with a touch going down).
static void BM_UiButtonAt(benchmark::State& state) {
    Engine engine;
    UiSystem ui(engine);
    buildScreen(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui.buttonAt(vec2(640, 400)));
}
BENCHMARK(BM_UiButtonAt)->Arg(24)->Arg(200)->Arg(2000);

// A whole engine frame with the input and UI systems and no pointer activity (the common case).
static void BM_UiIdleFrame(benchmark::State& state) {
    Engine engine;
    engine.addSystem(std::make_unique<InputSystem>());
    engine.addSystem(std::make_unique<UiSystem>(engine));
    buildScreen(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_UiIdleFrame)->Arg(200);
