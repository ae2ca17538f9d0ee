// Navigation costs on a hunt-like scene: four 120 x 120 hunting areas 400 units apart, each with
// gentle relief and about 30 obstacles. The frame targets of the whole hunt are 20 us (10 stags),
// 150 us (100) and 2 ms (1,000); the nav update has to stay well below them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavWorld.h"

namespace {

using hunt::NavWorld;

constexpr float kAreaSize = 120.0f;
constexpr float kAreaSpacing = 400.0f;
constexpr int kObstaclesPerArea = 30;
constexpr int kTargetsPerAgent = 5;
constexpr float kFrame = 1.0f / 60.0f;

// A small generator with a fixed sequence on every platform.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : s_(seed) {}
    float uniform(float lo, float hi) {
        s_ = s_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t s_;
};

glm::vec3 areaCentre(int area) {
    return {static_cast<float>(area % 2) * kAreaSpacing, 0.0f, static_cast<float>(area / 2) * kAreaSpacing};
}

float relief(float x, float z) { return 1.2f * std::sin(x * 0.05f) * std::cos(z * 0.043f) + 0.4f * std::sin(z * 0.11f); }

hunt::NavGeometry huntGeometry() {
    hunt::NavGeometry g;
    Lcg rng(7);
    for (int area = 0; area < 4; ++area) {
        const glm::vec3 c = areaCentre(area);
        g.addGroundPatch(c, kAreaSize, kAreaSize, 60, relief);
        for (int i = 0; i < kObstaclesPerArea; ++i) {
            const float x = c.x + rng.uniform(-52, 52), z = c.z + rng.uniform(-52, 52);
            const float y = relief(x, z) - 0.3f;
            switch (i % 3) {
                case 0:  // tree or boulder
                    g.cylinders.push_back({{x, y, z}, rng.uniform(0.4f, 2.0f), rng.uniform(1.5f, 8.0f)});
                    break;
                case 1:  // rock
                    g.boxes.push_back({{x, y + 1.0f, z}, {rng.uniform(0.8f, 3.0f), 1.3f, rng.uniform(0.8f, 3.0f)},
                                       rng.uniform(0, 180)});
                    break;
                default:  // ridge or dune crest
                    g.boxes.push_back({{x, y + 1.5f, z}, {rng.uniform(5.0f, 11.0f), 1.8f, rng.uniform(0.6f, 1.5f)},
                                       rng.uniform(0, 180)});
                    break;
            }
        }
    }
    return g;
}

void BM_NavBake(benchmark::State& state) {
    const hunt::NavGeometry g = huntGeometry();
    hunt::NavBuildSettings s;
    s.buildThreads = static_cast<int>(state.range(0));
    int polys = 0;
    for (auto _ : state) {
        NavWorld w;
        std::string error;
        if (!w.build(g, s, &error)) state.SkipWithError(error.c_str());
        polys = w.polygonCount();
    }
    state.counters["polygons"] = polys;
    state.counters["triangles"] = static_cast<double>(g.indices.size() / 3);
}
BENCHMARK(BM_NavBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ArgName("threads");

void BM_NavLoadCache(benchmark::State& state) {
    const hunt::NavGeometry g = huntGeometry();
    const hunt::NavBuildSettings s;
    const std::string path = "/tmp/hunt_nav_bench_" + std::to_string(::getpid()) + ".navcache";
    NavWorld built;
    std::string error;
    if (!built.build(g, s, &error) || !built.saveCache(path, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        NavWorld w;
        // The hash is part of a cached load: the scene's content is hashed to check the cache.
        if (!w.loadCache(path, NavWorld::contentHash(g, s), &error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_NavLoadCache)->Unit(benchmark::kMillisecond);

// Stags spread evenly over the four areas, each walking or running between five targets of its area.
class Herd {
public:
    explicit Herd(int count) : world_(settings(count)) {
        std::string error;
        if (!world_.build(huntGeometry(), {}, &error)) std::fprintf(stderr, "nav bench: %s\n", error.c_str());
        Lcg rng(11);
        for (int i = 0; i < count; ++i) {
            const glm::vec3 c = areaCentre(i % 4);
            Stag s;
            for (int t = 0; t < kTargetsPerAgent; ++t)
                s.targets.push_back(world_.nearestPoint(c + glm::vec3(rng.uniform(-55, 55), 0, rng.uniform(-55, 55))));
            s.id = world_.addAgent(world_.nearestPoint(c + glm::vec3(rng.uniform(-55, 55), 0, rng.uniform(-55, 55))));
            s.speed = i % 3 == 0 ? 7.0f : 2.0f;
            stags_.push_back(s);
        }
    }

    // One game frame as the stag logic drives it: speed and destination every frame, then the update.
    void frame() {
        for (Stag& s : stags_) {
            if (!world_.hasDestination(s.id) && s.sent) {
                s.next = (s.next + 1) % kTargetsPerAgent;
                ++legs_;
            }
            world_.setSpeed(s.id, s.speed);
            world_.setDestination(s.id, s.targets[static_cast<std::size_t>(s.next)]);
            s.sent = true;
        }
        world_.update(kFrame, focus_);
    }

    NavWorld& world() { return world_; }
    // Trips from one target to the next completed so far.
    long legs() const { return legs_; }

private:
    static hunt::NavCrowdSettings settings(int count) {
        hunt::NavCrowdSettings s;
        s.maxAgents = std::max(16, count + count / 10);
        return s;
    }
    struct Stag {
        int id = NavWorld::kNoAgent;
        std::vector<glm::vec3> targets;
        int next = 0;
        float speed = 2;
        bool sent = false;
    };
    NavWorld world_;
    std::vector<Stag> stags_;
    long legs_ = 0;
    glm::vec3 focus_ = areaCentre(0);  // the player hunts in the first area
};

void BM_NavCrowdUpdate(benchmark::State& state) {
    Herd herd(static_cast<int>(state.range(0)));
    // Ten seconds of play first, so the start-up burst of path searches is over.
    for (int i = 0; i < 600; ++i) herd.frame();
    double stepped = 0, avoiding = 0, iterations = 0;
    const long legsBefore = herd.legs();
    for (auto _ : state) {
        herd.frame();
        const hunt::NavUpdateStats& st = herd.world().lastUpdate();
        stepped += st.stepped;
        avoiding += st.avoiding;
        iterations += st.pathIterations;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["agents"] = static_cast<double>(herd.world().agentCount());
    state.counters["stepped/frame"] = stepped / n;
    state.counters["avoiding/frame"] = avoiding / n;
    state.counters["pathIters/frame"] = iterations / n;
    // Proof that the herd really walks: trips finished per second of game time.
    state.counters["legs/s"] = static_cast<double>(herd.legs() - legsBefore) / (n * kFrame);
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->ArgName("agents");

// The first seconds after the hunt starts: every stag asks for a path at once.
void BM_NavCrowdStartup(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto herd = std::make_unique<Herd>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) herd->frame();
        state.PauseTiming();
        herd.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = 60;
}
BENCHMARK(BM_NavCrowdStartup)->Arg(1000)->Unit(benchmark::kMillisecond)->ArgName("agents")->Iterations(3);

}  // namespace
