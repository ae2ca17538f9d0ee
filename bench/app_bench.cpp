// The executable's costs: a whole short run from process start to exit (target: at most 100 ms in a
// release build), one engine frame of the start-up scene (target: at most 5 us of engine overhead),
// and one trace state line of the menu.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "app/RunOptions.h"
#include "app/Runner.h"
#include "app/TraceWriter.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

extern char** environ;

namespace {

using hunt::bench::ScratchDir;

// `hunt --headless --frames 1`: exec, content check and load, settings open, one frame, final state, exit.
void BM_HeadlessOneFrameProcess(benchmark::State& state) {
    ScratchDir dir("hunt-app-bench");
    const std::string prefs = dir.path("settings.db");
    const std::string trace = dir.path("trace.jsonl");
    std::vector<std::string> args = {HUNT_BINARY, "--headless", "--frames", "1", "--prefs", prefs, "--trace", trace};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, HUNT_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the hunt binary");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("hunt did not exit with 0");
            break;
        }
    }
}
BENCHMARK(BM_HeadlessOneFrameProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A runner made ready in this process on the shipped content, headless, at a scene.
struct ReadyRunner {
    ScratchDir dir{"hunt-app-bench"};
    hunt::Runner runner;
    bool ok = false;
    explicit ReadyRunner(const char* scene)
        : runner(options(scene, dir.path("settings.db")), stdout, stderr) {
        ok = runner.prepare() == hunt::Runner::kExitOk;
    }
    ~ReadyRunner() { runner.finish(); }
    static hunt::RunOptions options(const char* scene, const std::string& prefs) {
        hunt::RunOptions o;
        o.headless = true;
        o.scene = scene;
        o.prefs = prefs;
        return o;
    }
};

// One frame of the start-up screen (its wait, the loading animation, the UI pass). The scene is
// rebuilt, untimed, before it would hand over to the menu.
void BM_StartupSceneFrame(benchmark::State& state) {
    ReadyRunner ready("0");
    if (!ready.ok) {
        state.SkipWithError("the runner could not start");
        return;
    }
    hunt::Engine& engine = ready.runner.engine();
    int frames = 0;
    for (auto _ : state) {
        engine.frame(1.0 / 60);
        if (++frames == 300) {
            state.PauseTiming();
            std::string error;
            engine.loadSceneNow(0, error);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StartupSceneFrame)->Unit(benchmark::kMicrosecond);

// A dump of the menu (its 24 level buttons and panels) as one trace state line, kept in memory.
void BM_MenuStateLine(benchmark::State& state) {
    ReadyRunner ready("Menu");
    if (!ready.ok) {
        state.SkipWithError("the runner could not start");
        return;
    }
    hunt::Engine& engine = ready.runner.engine();
    size_t bytes = 0;
    for (auto _ : state) {
        hunt::TraceWriter trace;
        trace.writeState(engine, hunt::PlayerPrefs::bound());
        bytes = trace.text().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MenuStateLine)->Unit(benchmark::kMicrosecond);

}  // namespace
