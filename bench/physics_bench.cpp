// Physics world costs for a hunt scene: a herd of kinematic stags on the ground.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/PhysicsWorld.h"

using namespace hunt;

namespace {

const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Ground plus `stags` kinematic stags in a row along X, 3 m apart: a trunk capsule and a head sphere each.
std::vector<BodyId> buildHerd(PhysicsWorld& world, int stags) {
    BodyDef ground;
    ground.position = {0.0f, -0.5f, 0.0f};
    ground.colliders.push_back(ColliderDef::box({200.0f, 0.5f, 200.0f}, 1));
    world.createBody(ground);
    std::vector<BodyId> herd;
    for (int i = 0; i < stags; ++i) {
        BodyDef def;
        def.kinematic = true;
        def.mass = 120.0f;
        def.position = {3.0f * i, 0.0f, 0.0f};
        ColliderDef trunk = ColliderDef::capsule(0.4f, 2.0f, 100 + 2 * i);
        trunk.offset = {0.0f, 1.0f, 0.0f};
        trunk.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        ColliderDef head = ColliderDef::sphere(0.3f, 101 + 2 * i);
        head.offset = {0.0f, 1.8f, 1.2f};
        def.colliders = {trunk, head};
        herd.push_back(world.createBody(def));
    }
    return herd;
}

}  // namespace

// One fixed step with the herd standing still.
static void BM_PhysicsStepHerd(benchmark::State& state) {
    PhysicsWorld world;
    buildHerd(world, static_cast<int>(state.range(0)));
    for (auto _ : state) world.step();
}
BENCHMARK(BM_PhysicsStepHerd)->Arg(10)->Arg(100);

// One fixed step with every stag moved first, as navigation does each frame.
static void BM_PhysicsStepMovingHerd(benchmark::State& state) {
    PhysicsWorld world;
    std::vector<BodyId> herd = buildHerd(world, static_cast<int>(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        t += PhysicsWorld::kFixedStep;
        for (std::size_t i = 0; i < herd.size(); ++i)
            world.movePose(herd[i], {3.0f * i, 0.0f, std::sin(t + i)}, kNoTurn);
        world.step();
    }
}
BENCHMARK(BM_PhysicsStepMovingHerd)->Arg(10)->Arg(100);

// A shot along the row at trunk height: every stag is struck (ray cast all, sorted).
static void BM_PhysicsRayThroughHerd(benchmark::State& state) {
    PhysicsWorld world;
    int stags = static_cast<int>(state.range(0));
    buildHerd(world, stags);
    world.step();
    std::size_t hits = 0;
    for (auto _ : state) {
        std::vector<RayHit> found = world.rayCastAll({-10.0f, 1.0f, 0.0f}, {3.0f * stags + 10.0f, 1.0f, 0.0f});
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PhysicsRayThroughHerd)->Arg(10)->Arg(100);

// A shot that misses everything but the ground, the common case.
static void BM_PhysicsRayMissingHerd(benchmark::State& state) {
    PhysicsWorld world;
    buildHerd(world, 10);
    world.step();
    for (auto _ : state) {
        std::vector<RayHit> found = world.rayCastAll({-10.0f, 1.7f, 20.0f}, {60.0f, 0.5f, 60.0f});
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_PhysicsRayMissingHerd);
