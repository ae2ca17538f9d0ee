// The window build as a player starts it, run as a child process with SDL's off-screen video driver
// (Mesa's llvmpipe with two render threads, as on a two-core phone) and no sound device:
//   - from process start to the first frame of the start-up scene drawn and sent to the screen
//     (target: at most 300 ms);
//   - the peak memory of a jungle hunt played by the built-in bot for a few seconds (target: at
//     most 150 MB, reported as the counter peakMB).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDir.h"

extern char** environ;

namespace {

using hunt::bench::ScratchDir;

// What one run of the window build cost.
struct ChildRun {
    bool ok = false;
    std::string error;
    double firstFrameSeconds = 0;  // start to the first byte of its trace (written once a frame is drawn)
    double exitSeconds = 0;        // start to exit
    double peakMegabytes = 0;      // its peak resident memory, MiB
};

// The caller's environment with the off-screen driver, no sound device, two render threads unless
// the caller chose otherwise, and the scratch folder as the data and cache homes.
std::vector<std::string> childEnvironment(const ScratchDir& dir) {
    std::vector<std::string> env;
    bool threads = false, audio = false;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (key == "SDL_VIDEODRIVER" || key == "XDG_DATA_HOME" || key == "XDG_CACHE_HOME") continue;
        threads |= key == "LP_NUM_THREADS";
        audio |= key == "SDL_AUDIODRIVER";
        env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    if (!audio) env.push_back("SDL_AUDIODRIVER=dummy");
    if (!threads) env.push_back("LP_NUM_THREADS=2");
    env.push_back("XDG_DATA_HOME=" + dir.path() + "/data");
    env.push_back("XDG_CACHE_HOME=" + dir.path() + "/cache");
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Runs `hunt <args> --trace -` in a window and waits for it to exit with 0.
ChildRun runWindowBuild(const ScratchDir& dir, std::vector<std::string> args) {
    ChildRun run;
    std::vector<std::string> argv = {HUNT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--prefs", dir.path() + "/settings.db", "--trace", "-"});
    std::vector<std::string> env = childEnvironment(dir);
    std::vector<char*> argp = pointers(argv), envp = pointers(env);

    int out[2];
    if (pipe(out) != 0) {
        run.error = "cannot make a pipe";
        return run;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addclose(&files, out[1]);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, HUNT_BINARY, &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.error = std::string("cannot start ") + HUNT_BINARY + ": " + std::strerror(spawned);
        return run;
    }
    // A window run writes its trace as each frame ends: the first bytes mean a frame was drawn.
    char buffer[65536];
    bool first = true;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (first) {
            run.firstFrameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            first = false;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.exitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = "hunt " + args.front() + "... did not exit with 0 (no display driver or content?)";
        return run;
    }
    if (first) {
        run.error = "hunt wrote no trace: no frame was drawn";
        return run;
    }
    run.ok = true;
    return run;
}

// `hunt --frames 1`: process start, SDL and the OpenGL ES context, shaders, font, content, the
// start-up scene, and its first frame drawn. The time is to that frame; exitMs adds the way out.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    ScratchDir dir("hunt-window-bench");
    double exitTotal = 0, peak = 0;
    for (auto _ : state) {
        const ChildRun run = runWindowBuild(dir, {"--frames", "1"});
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.firstFrameSeconds);
        exitTotal += run.exitSeconds;
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["exitMs"] = benchmark::Counter(exitTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["peakMB"] = peak;
}
BENCHMARK(BM_WindowStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// `hunt --scene 2 --level 1 --autoplay --seconds 4`: a jungle hunt in a window, the bot turning,
// walking, scoping and shooting. The first run bakes the navigation mesh into the scratch cache
// (its peak is firstRunPeakMB); the timed runs start from the cache, as a player's do after the
// first time. peakMB is the largest peak of the timed runs.
void BM_WindowHuntPeakMemory(benchmark::State& state) {
    ScratchDir dir("hunt-window-bench");
    const std::vector<std::string> hunt = {"--scene", "2", "--level", "1", "--autoplay", "--seconds", "4"};
    const ChildRun cold = runWindowBuild(dir, hunt);
    if (!cold.ok) {
        state.SkipWithError(cold.error.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = runWindowBuild(dir, hunt);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.exitSeconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peakMB"] = peak;
    state.counters["firstRunPeakMB"] = cold.peakMegabytes;
}
BENCHMARK(BM_WindowHuntPeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
