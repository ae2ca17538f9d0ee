// Every level's stags, run in this process on the shipped content: a stag whose state says it walks
// or runs really goes somewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/HuntProcess.h"
#include "app/Runner.h"
#include "hunt/HornedStag.h"
#include "hunt/SnowStag.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace hunt {
namespace {

using test::HuntProcess;

// Seconds of game time per level and seed: long enough for every stag to choose a target twice.
constexpr double kWindow = 10.0;
constexpr double kStuckTime = 2.0;   // a moving stag may not stay put this long...
constexpr float kStuckRadius = 0.5;  // ...within this many units of where it was

// The navmesh cache goes to the test's scratch folder while the runs last, not the user's.
class CacheHome {
public:
    explicit CacheHome(const std::string& dir) {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    }
    ~CacheHome() {
        if (old_) setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }

private:
    std::optional<std::string> old_;
};

// Its own state asks it to move: the walk or run clip at a speed above 0, away from its target.
bool wantsToMove(const GameObject& stag) {
    const auto* agent = stag.getComponent<NavMeshAgent>();
    const auto* anim = stag.getComponent<Animation>();
    if (!agent || !anim || agent->speed <= 0 || (anim->clip() != "walk" && anim->clip() != "run")) return false;
    if (const auto* horned = stag.getComponent<HornedStag>()) return !horned->Death && horned->distance >= 2;
    if (const auto* snow = stag.getComponent<SnowStag>()) return !snow->Death && snow->distance >= 2;
    return false;
}

// Runs one hunt for kWindow seconds; "" when every stag that should move did, else what stood.
std::string standingStags(const HuntProcess& p, int level, uint64_t seed) {
    RunOptions o;
    o.headless = true;
    o.scene = "2";
    o.level = level;
    o.seed = seed;
    o.seconds = kWindow;
    o.prefs = p.path("settings.db");
    Runner runner(o);
    if (runner.prepare() != Runner::kExitOk) return "the hunt did not start";
    struct Since {
        vec3 pos;
        double t;
    };
    std::map<uint64_t, Since> still;  // stags wanting to move, with where and when they last moved
    std::ostringstream report;
    while (runner.step()) {
        const double now = runner.engine().clock().realtime;
        for (GameObject* o : runner.engine().scene().objects()) {
            if (o->tag() != "Enemy" || !o->activeInHierarchy()) continue;
            const vec3 here = o->transform().position();
            if (!wantsToMove(*o)) {
                still.erase(o->id());
                continue;
            }
            auto [it, fresh] = still.try_emplace(o->id(), Since{here, now});
            if (glm::distance(here, it->second.pos) > kStuckRadius) it->second = {here, now};
            else if (now - it->second.t >= kStuckTime) {
                report << o->name() << " #" << o->id() << " stood at (" << here.x << ", " << here.z << ") from t = "
                       << it->second.t << " to " << now << " playing " << o->getComponent<Animation>()->clip()
                       << " at speed " << o->getComponent<NavMeshAgent>()->speed << "\n";
                it->second = {here, now};
            }
        }
    }
    runner.finish();
    return report.str();
}

class StagMovementScenario : public ::testing::TestWithParam<int> {};

TEST_P(StagMovementScenario, NoStagWalksOrRunsOnTheSpot) {
    HuntProcess p;
    CacheHome cache(p.path("cache"));
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        const std::string standing = standingStags(p, GetParam(), seed);
        EXPECT_TRUE(standing.empty()) << "level " << GetParam() << ", seed " << seed << ":\n" << standing;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StagMovementScenario, ::testing::Range(1, 25),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace hunt
