// Drawing whole frames off screen on OpenGL ES 3.0 (Mesa llvmpipe here, two render threads like a
// two-core phone): the hunt with its stags, and the menu. Each iteration draws a frame and waits
// for the GPU to finish it (times are real time: the render threads' work is the frame); counters
// report draw calls, meshes and triangles per frame, and the processor time of all threads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "progress/GameMaster.h"

using namespace hunt;

namespace {

struct Screen {
    std::unique_ptr<Window> window;
    std::unique_ptr<Content> content;
    std::unique_ptr<PrefsStore> prefs = PrefsStore::openInMemory();
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    std::string error;

    Screen(int sceneIndex, int levelNo) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LP_NUM_THREADS", "2", 0);  // as on a two-core machine, unless the caller chose
        window = Window::open(1280, 800, "Hunt bench", error);
        if (!window) return;
        registerGameTypes();
        std::vector<ContentError> errors;
        content = Content::open(defaultContentDir(), "scenes.json", errors);
        if (!content) {
            error = errors.empty() ? "content did not open" : errors.front().text();
            return;
        }
        PlayerPrefs::bind(prefs.get());
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<InputSystem>());
        ui = engine->addSystem(std::make_unique<UiSystem>(*engine));
        addRuntimeSystems(*engine, defaultContentDir());
        content->install(*engine);
        ui->setScreenSize(1280, 800);
        GameMaster::LevelNo = levelNo;
        if (!engine->loadSceneNow(sceneIndex, error)) engine.reset();
    }
    ~Screen() {
        engine.reset();
        PlayerPrefs::bind(nullptr);
    }
    // A camera at the player's eye when the scene has no camera at all.
    void ensureCamera() {
        for (GameObject* o : engine->scene().objects())
            if (o->getComponent<Camera>()) return;
        GameObject* eye = engine->scene().create("BenchEye");
        eye->setTag("MainCamera");
        if (GameObject* player = GameObject::findWithTag("Player")) {
            eye->transform().setPosition(player->transform().position() + vec3(0, 1.7f, 0));
            eye->transform().setRotation(player->transform().rotation());
        }
        eye->addComponent<Camera>();
    }
};

// Processor time of the whole process, every thread (the render threads too), in seconds.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs frames with named buttons and axes held as a player would hold them.
void hold(Screen& screen, int frames, const std::map<std::string, bool>& buttons, const std::map<std::string, float>& axes = {}) {
    auto* input = InputSystem::of(*screen.engine);
    for (int i = 0; i < frames; ++i) {
        for (const auto& [name, down] : buttons) input->next().buttonOverrides[name] = down;
        for (const auto& [name, value] : axes) input->next().axisOverrides[name] = value;
        screen.engine->frame(1.0 / 60);
    }
    input->next().buttonOverrides.clear();
    input->next().axisOverrides.clear();
}

// Looks a little down, raises the scope and fires: the frame then holds the flash round the
// scope, the shot in flight (or its puff where it struck the ground) and the shell.
void fireAShot(Screen& screen) {
    hold(screen, 12, {}, {{"Mouse Y", -1}});
    hold(screen, 1, {{"Fire3", true}});
    hold(screen, 40, {{"Fire3", false}});
    hold(screen, 1, {{"Fire1", true}});
    hold(screen, 3, {{"Fire1", false}});
}

void drawFrames(benchmark::State& state, Screen& screen, bool shot = false) {
    if (!screen.window || !screen.engine) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) screen.engine->frame(1.0 / 60);  // stags out and walking
    if (shot) fireAShot(screen);
    screen.ensureCamera();
    std::vector<UiDrawItem> items;
    screen.ui->drawList(*screen.engine, items);
    screen.window->draw(*screen.engine, items);
    screen.window->finish();
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        screen.window->draw(*screen.engine, items);
        screen.window->finish();
    }
    state.counters["allThreadsCpuMs"] =
        benchmark::Counter((processCpuSeconds() - cpu0) * 1000, benchmark::Counter::kAvgIterations);
    const RenderStats& s = screen.window->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["meshes"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["cameras"] = s.cameras;
    if (shot) {  // what of the shot is in the frame
        auto count = [&](std::string_view name, bool prefix = false) {
            int n = 0;
            for (const GameObject* o : screen.engine->scene().objects()) {
                const std::string_view seen(o->name());
                if (o->activeInHierarchy() && (prefix ? seen.substr(0, name.size()) == name : seen == name)) ++n;
            }
            return n;
        };
        state.counters["shots"] = count("GoodBullet");
        state.counters["flashes"] = count("Muzzle");
        state.counters["puffs"] = count("Impact_", true);
        state.counters["shells"] = count("Shell");
    }
}

}  // namespace

// A hunt at 1280x800 from the area's start, on its terrain to the horizon: the first level of
// each area (1 Jungle, 7 Desert, 13 Mountain, 19 Snow) and the last (24, ten Snow stags); target 8 ms.
static void BM_RenderHuntFrame(benchmark::State& state) {
    Screen screen(2, static_cast<int>(state.range(0)));
    drawFrames(state, screen);
}
BENCHMARK(BM_RenderHuntFrame)->Arg(1)->Arg(7)->Arg(13)->Arg(19)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Level 1 through the scope a moment after a shot: the flash, the shot or its puff, the shell
// (and their sounds) in play; target 8 ms like any hunt frame.
static void BM_RenderHuntFrameAfterAShot(benchmark::State& state) {
    Screen screen(2, 1);
    drawFrames(state, screen, true);
}
BENCHMARK(BM_RenderHuntFrameAfterAShot)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// The menu at 1280x800; target 8 ms.
static void BM_RenderMenuFrame(benchmark::State& state) {
    Screen screen(1, 0);
    drawFrames(state, screen);
}
BENCHMARK(BM_RenderMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// The floor: clearing, copying to the window and swapping, nothing drawn.
static void BM_RenderEmptyFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "2", 0);
    std::string error;
    std::unique_ptr<Window> window = Window::open(1280, 800, "Hunt bench", error);
    if (!window) return state.SkipWithError(error.c_str());
    Engine engine;
    for (auto _ : state) {
        window->draw(engine, {});
        window->finish();
    }
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
