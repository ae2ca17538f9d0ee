// The rifle's shot and the bot: one projectile step with its ray cast among ten stags, and the
// bot playing every level headless at 60 frames per second until each is won.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Autoplay.h"
#include "game/GameTypes.h"
#include "hunt/DeathStag.h"
#include "platform/PlatformTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Health.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "progress/GameMaster.h"

using namespace hunt;

// Ten stags shaped like the templates on a ground, and a shot whose 5-unit step crosses the
// nearest one's head and body (so both zones are called; the health is too large to kill).
static void BM_ProjectileStepAmongTenStags(benchmark::State& state) {
    registerGameTypes();
    auto prefs = PrefsStore::openInMemory();
    PlayerPrefs::bind(prefs.get());
    Engine engine;
    engine.addSystem(std::make_unique<PhysicsSystem>());
    GameObject* ground = engine.scene().create("Ground");
    ground->transform().setLocalPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < 10; ++i) {
        GameObject* stag = engine.scene().create("Stag");
        stag->setTag("Enemy");
        stag->transform().setLocalPosition({i * 6.0f, 0, 0});
        auto* body = stag->addComponent<Rigidbody>();
        body->isKinematic = true;
        stag->addComponent<DeathStag>();
        stag->addComponent<Health>()->hitPoints = 1 << 30;
        auto* box = stag->addComponent<BoxCollider>();
        box->center = {0, 1.3f, 0};
        box->size = {0.75f, 0.8f, 1.8f};
        stag->addComponent<Hit_Body>();
        GameObject* head = engine.scene().create("Head", stag);
        head->transform().setLocalPosition({0, 1.75f, 1.0f});
        head->addComponent<SphereCollider>()->radius = 0.3f;
        head->addComponent<Hit_Head>();
    }
    GameObject* shot = engine.scene().create("GoodBullet");
    auto* projectile = shot->addComponent<Projectile>();
    projectile->useGravity = false;
    engine.frame(1.0 / 60);
    shot->transform().setRotation(lookRotation(vec3(0, 0, -1)));
    for (auto _ : state) {
        // The same shot sent again from 4 units in front of the first stag.
        shot->transform().setPosition({0, 1.6f, 4});
        projectile->launch();
        projectile->step(0.02f);
    }
    PlayerPrefs::bind(nullptr);
}
BENCHMARK(BM_ProjectileStepAmongTenStags)->Unit(benchmark::kMicrosecond);

// Every level from 1 to 24 for the seeds 1 to 3, each until the referee shows its win panel (or
// its clock and a margin run out), the bot at the controls; "won" counts the wins (72 of 72).
static void BM_BotWinsAllLevels(benchmark::State& state) {
    registerGameTypes();
    std::vector<ContentError> errors;
    auto content = Content::open(defaultContentDir(), "scenes.json", errors);
    if (!content) {
        state.SkipWithError("content did not open");
        return;
    }
    const std::string navCache = (std::filesystem::temp_directory_path() / "hunt_bench_nav").string();
    int won = 0;
    for (auto _ : state) {
        won = 0;
        for (int run = 0; run < 3 * 24; ++run) {
            const uint64_t seed = 1 + run / 24;
            const int level = 1 + run % 24;
            auto prefs = PrefsStore::openInMemory();
            PlayerPrefs::bind(prefs.get());
            EngineConfig config;
            config.seed = seed;
            Engine engine(config);
            InputSystem* input = engine.addSystem(std::make_unique<InputSystem>());
            engine.addSystem(std::make_unique<UiSystem>(engine));
            engine.addSystem(std::make_unique<Autoplay>(engine, *input));
            addRuntimeSystems(engine, defaultContentDir(), navCache);
            content->install(engine);
            GameMaster::LevelNo = level;
            std::string error;
            engine.loadSceneNow(2, error);
            for (int frame = 0; frame < 60 * 200; ++frame) {
                engine.frame(1.0 / 60);
                if (frame % 30 == 0) {
                    GameObject* panel = GameObject::find("LevelComplet");
                    if (panel) {
                        ++won;
                        break;
                    }
                }
            }
            PlayerPrefs::bind(nullptr);
        }
    }
    state.counters["won"] = won;
}
BENCHMARK(BM_BotWinsAllLevels)->Unit(benchmark::kSecond)->Iterations(1);
