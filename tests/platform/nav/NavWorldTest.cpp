#include "platform/nav/NavWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/nav/NavTestScene.h"

namespace hunt {
namespace {

using navtest::flatDistance;
using navtest::kFrame;
using navtest::run;

std::string buildError(NavWorld& w, const NavGeometry& g) {
    std::string error;
    return w.build(g, {}, &error) ? std::string{} : error;
}

struct ArrivalCase {
    const char* name;
    float speed;
    float stoppingDistance;
};

TEST(NavAgent, ReachesTargetAndStopsAtStoppingDistance) {
    const ArrivalCase cases[] = {{"walk", 2, 0}, {"run", 7, 0}, {"run, stop short", 7, 3}};
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        ASSERT_EQ(buildError(w, navtest::flatArea()), "");
        NavAgentParams p;
        p.stoppingDistance = c.stoppingDistance;
        const int id = w.addAgent({-40, 0, -10}, p);
        ASSERT_TRUE(w.valid(id));
        w.setSpeed(id, c.speed);
        const glm::vec3 target{35, 0, 20};
        ASSERT_TRUE(w.setDestination(id, target));
        run(w, 60, target, [&] { return !w.hasDestination(id); });
        EXPECT_FALSE(w.hasDestination(id)) << "still travelling at " << w.position(id).x << ", " << w.position(id).z;
        EXPECT_NEAR(flatDistance(w.position(id), target), c.stoppingDistance, 0.1f);
        // Having arrived it stands: no drift over the next two seconds.
        const glm::vec3 arrived = w.position(id);
        run(w, 2, target);
        EXPECT_LT(flatDistance(w.position(id), arrived), 0.05f);
        EXPECT_LT(glm::length(w.velocity(id)), 0.05f);
        EXPECT_NEAR(w.position(id).y, 0.0f, 0.5f);
    }
}

TEST(NavAgent, TravelsAtTheSpeedItIsGiven) {
    NavWorld w;
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    const int id = w.addAgent({-50, 0, 0});
    w.setSpeed(id, 7);
    w.setDestination(id, {50, 0, 0});
    run(w, 3, {0, 0, 0});
    EXPECT_NEAR(glm::length(w.velocity(id)), 7.0f, 0.2f);
    w.setSpeed(id, 2);
    run(w, 2, {0, 0, 0});
    EXPECT_NEAR(glm::length(w.velocity(id)), 2.0f, 0.1f);
}

// An obstacle in the straight line between start and target; the path must go round it.
struct DetourCase {
    const char* name;
    NavCylinder cylinder;  // used when radius > 0
    NavBox box;            // used otherwise
    glm::vec3 from, to;
};

bool insideFootprint(const DetourCase& c, glm::vec3 p) {
    if (c.cylinder.radius > 0) return flatDistance(p, c.cylinder.base) < c.cylinder.radius;
    const float yaw = glm::radians(c.box.yawDegrees);
    const float dx = p.x - c.box.center.x, dz = p.z - c.box.center.z;
    // Into the box's own axes (the inverse of its yaw).
    const float lx = dx * std::cos(yaw) - dz * std::sin(yaw);
    const float lz = dx * std::sin(yaw) + dz * std::cos(yaw);
    return std::fabs(lx) < c.box.halfExtents.x && std::fabs(lz) < c.box.halfExtents.z;
}

TEST(NavAgent, GoesAroundObstaclesWithoutEnteringThem) {
    const DetourCase cases[] = {
        {"boulder", {{0, -0.5f, 0}, 6, 4}, {}, {-25, 0, 0.5f}, {25, 0, -0.5f}},
        {"yawed ridge", {{}, 0, 0}, {{0, 1, 0}, {1.0f, 2.0f, 14.0f}, 30}, {-20, 0, 0}, {20, 0, 3}},
        {"rock square on", {{}, 0, 0}, {{0, 1, 0}, {5.0f, 2.0f, 5.0f}, 0}, {0, 0, -20}, {0, 0, 20}},
    };
    for (const DetourCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavGeometry g = navtest::flatArea();
        if (c.cylinder.radius > 0) g.cylinders.push_back(c.cylinder);
        else g.boxes.push_back(c.box);
        NavWorld w;
        ASSERT_EQ(buildError(w, g), "");
        const int id = w.addAgent(c.from);
        w.setSpeed(id, 7);
        ASSERT_TRUE(w.setDestination(id, c.to));
        int inside = 0;
        float travelled = 0;
        glm::vec3 last = w.position(id);
        run(w, 30, c.from, [&] { return !w.hasDestination(id); }, [&] {
            const glm::vec3 p = w.position(id);
            if (insideFootprint(c, p)) ++inside;
            travelled += flatDistance(p, last);
            last = p;
        });
        EXPECT_EQ(inside, 0);
        EXPECT_LT(flatDistance(w.position(id), c.to), 0.2f);
        // It went round, not through: the walk is longer than the straight line.
        EXPECT_GT(travelled, flatDistance(c.from, c.to) + 0.5f);
    }
}

TEST(NavAgent, DestinationInsideAnObstacleEndsAtItsEdge) {
    NavGeometry g = navtest::flatArea();
    g.cylinders.push_back({{10, 0, 0}, 5, 3});
    NavWorld w;
    ASSERT_EQ(buildError(w, g), "");
    const int id = w.addAgent({-20, 0, 0});
    w.setSpeed(id, 7);
    ASSERT_TRUE(w.setDestination(id, {10, 0, 0}));
    run(w, 20, {0, 0, 0}, [&] { return !w.hasDestination(id); });
    EXPECT_FALSE(w.hasDestination(id));
    const float fromAxis = flatDistance(w.position(id), {10, 0, 0});
    EXPECT_GE(fromAxis, 5.0f);
    EXPECT_LT(fromAxis, 6.5f);
    // It went to the near side of the trunk.
    EXPECT_LT(w.position(id).x, 10.0f);
}

TEST(NavAgent, DestinationOnAnotherAreaEndsAtTheNearestReachablePlace) {
    NavGeometry g = navtest::flatArea();
    NavGeometry other = navtest::flatArea({400, 0, 0});
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.insert(g.vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) g.indices.push_back(base + i);
    NavWorld w;
    ASSERT_EQ(buildError(w, g), "");
    EXPECT_FALSE(w.reachable({0, 0, 0}, {400, 0, 0}));
    const int id = w.addAgent({0, 0, 10});
    w.setSpeed(id, 7);
    ASSERT_TRUE(w.setDestination(id, {400, 0, 0}));
    run(w, 30, {0, 0, 0}, [&] { return !w.hasDestination(id); });
    EXPECT_FALSE(w.hasDestination(id));
    const glm::vec3 p = w.position(id);
    // The east edge of its own area (60 minus the clearance), level with the target.
    EXPECT_GT(p.x, 58.0f);
    EXPECT_LT(p.x, 60.0f);
    EXPECT_LT(std::fabs(p.z), 2.0f);
}

TEST(NavAgent, DestinationFarFromAnyGroundKeepsThePreviousTarget) {
    NavWorld w;
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    const int id = w.addAgent({-30, 0, 0});
    w.setSpeed(id, 7);
    const glm::vec3 target{30, 0, 0};
    ASSERT_TRUE(w.setDestination(id, target));
    run(w, 1, {0, 0, 0});
    EXPECT_FALSE(w.setDestination(id, {250, 0, 0}));
    EXPECT_LT(flatDistance(w.destination(id), target), 1e-3f);
    run(w, 20, {0, 0, 0}, [&] { return !w.hasDestination(id); });
    EXPECT_LT(flatDistance(w.position(id), target), 0.2f);
}

// Two agents sent through each other's places must pass, not overlap.
struct CrossingCase {
    const char* name;
    glm::vec3 startA, startB;
    float speed;
};

TEST(NavAgent, AgentsCrossingPathsKeepApart) {
    const CrossingCase cases[] = {
        {"head on, walking", {-12, 0, 0}, {12, 0, 0}, 2},
        {"head on, running", {-25, 0, 0}, {25, 0, 0}, 7},
        {"at right angles", {-15, 0, 0}, {0, 0, -15}, 7},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        ASSERT_EQ(buildError(w, navtest::flatArea()), "");
        NavAgentParams p;
        p.radius = 0.6f;
        const int a = w.addAgent(c.startA, p), b = w.addAgent(c.startB, p);
        w.setSpeed(a, c.speed);
        w.setSpeed(b, c.speed);
        // Each goes to the place opposite its start, through the other's path.
        const glm::vec3 goalA = -c.startA, goalB = -c.startB;
        w.setDestination(a, goalA);
        w.setDestination(b, goalB);
        int frames = 0, overlapping = 0;
        float closest = 1e9f;
        run(w, 40, {0, 0, 0}, [&] { return !w.hasDestination(a) && !w.hasDestination(b); }, [&] {
            const float d = flatDistance(w.position(a), w.position(b));
            closest = std::min(closest, d);
            ++frames;
            if (d < 2 * p.radius - 0.1f) ++overlapping;
        });
        EXPECT_LE(overlapping, frames / 20) << "closest " << closest;
        EXPECT_GT(closest, p.radius);
        EXPECT_LT(flatDistance(w.position(a), goalA), 0.3f);
        EXPECT_LT(flatDistance(w.position(b), goalB), 0.3f);
    }
}

struct JamCase {
    const char* name;
    float angle;  // degrees between the two agents' ways (180: head on)
    float focus;  // distance of the player, which sets how carefully they steer
};

// Where a herd stands in the way, two agents meeting there used to give way to each other for
// seconds on end. Each gets through: it never stays 2 s within 0.5 units while it has somewhere to go.
TEST(NavAgent, AgentsMeetingAtAStandingHerdGetThrough) {
    const JamCase cases[] = {
        {"head on, near the player", 180, 10},
        {"at a slant, near the player", 160, 10},
        {"head on, far from the player", 180, 60},
        {"at an angle, far from the player", 135, 60},
    };
    for (const JamCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        ASSERT_EQ(buildError(w, navtest::flatArea()), "");
        NavAgentParams p;  // a stag's
        p.radius = 0.7f;
        p.stoppingDistance = 0.5f;
        p.maxSpeed = 2;
        for (float a : {0.7f, 2.8f}) {
            const int standing = w.addAgent(glm::vec3(std::cos(a), 0, std::sin(a)) * 1.2f, p);
            w.setSpeed(standing, 0);
        }
        const glm::vec3 wayB(std::sin(glm::radians(c.angle)), 0, std::cos(glm::radians(c.angle)));
        const int ids[2] = {w.addAgent({0, 0, -8}, p), w.addAgent(-wayB * 8.0f, p)};
        const glm::vec3 goals[2] = {{0, 0, 12}, wayB * 12.0f};
        glm::vec3 since[2];
        float sinceT[2] = {0, 0}, longest = 0, t = 0;
        for (int k = 0; k < 2; ++k) {
            w.setDestination(ids[k], goals[k]);
            since[k] = w.position(ids[k]);
        }
        run(w, 20, {c.focus, 0, 0}, {}, [&] {
            t += kFrame;
            for (int k = 0; k < 2; ++k) {
                const glm::vec3 here = w.position(ids[k]);
                if (!w.hasDestination(ids[k]) || glm::distance(here, since[k]) > 0.5f) {
                    since[k] = here;
                    sinceT[k] = t;
                }
                longest = std::max(longest, t - sinceT[k]);
            }
        });
        EXPECT_LT(longest, 2.0f) << "seconds an agent stood while it had somewhere to go";
        for (int k = 0; k < 2; ++k) EXPECT_LT(flatDistance(w.position(ids[k]), goals[k]), 0.6f);
    }
}

float closestPair(const NavWorld& w, const std::vector<int>& ids) {
    float closest = 1e9f;
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            closest = std::min(closest, flatDistance(w.position(ids[i]), w.position(ids[j])));
    return closest;
}

TEST(NavAgent, AgentsDoNotStack) {
    NavWorld w;
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    NavAgentParams p;
    p.radius = 0.6f;
    // Placed on one spot, standing agents are pushed apart.
    std::vector<int> placed;
    for (int i = 0; i < 4; ++i) placed.push_back(w.addAgent({-20, 0, 0}, p));
    run(w, 2, {0, 0, 0});
    EXPECT_GT(closestPair(w, placed), 2 * p.radius - 0.1f);
    // Sent from a ring to one point, a herd gathers round it instead of piling up.
    std::vector<int> herd;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785f;
        const int id = w.addAgent({20 + 15 * std::cos(a), 0, 15 * std::sin(a)}, p);
        w.setSpeed(id, 4);
        w.setDestination(id, {20, 0, 0});
        herd.push_back(id);
    }
    run(w, 15, {0, 0, 0});
    EXPECT_GT(closestPair(w, herd), 2 * p.radius - 0.15f);
    // And it settles: every agent counts as arrived and stands.
    for (int id : herd) {
        EXPECT_LT(flatDistance(w.position(id), {20, 0, 0}), 4.0f);
        EXPECT_FALSE(w.hasDestination(id));
        EXPECT_LT(glm::length(w.velocity(id)), 0.05f);
    }
}

TEST(NavAgent, SpeedZeroStands) {
    NavWorld w;
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    const int id = w.addAgent({-30, 0, 0});
    w.setSpeed(id, 0);
    w.setDestination(id, {30, 0, 0});
    const glm::vec3 start = w.position(id);
    run(w, 3, {0, 0, 0});
    EXPECT_LT(flatDistance(w.position(id), start), 1e-3f);
    EXPECT_TRUE(w.hasDestination(id));
    // Given a speed it sets off, and stopped again it comes to rest within its braking distance.
    w.setSpeed(id, 7);
    run(w, 2, {0, 0, 0});
    EXPECT_GT(flatDistance(w.position(id), start), 5.0f);
    w.setSpeed(0 + id, 0);
    const glm::vec3 braking = w.position(id);
    run(w, 2, {0, 0, 0});
    const float brakingDistance = 7.0f * 7.0f / (2.0f * NavAgentParams{}.acceleration);
    EXPECT_LT(flatDistance(w.position(id), braking), brakingDistance + 0.2f);
    EXPECT_LT(glm::length(w.velocity(id)), 1e-3f);
}

TEST(NavAgent, HeadingTurnsTowardsTheVelocityAtTheTurnSpeed) {
    NavWorld w;
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    NavAgentParams p;
    p.turnSpeed = 90;
    p.acceleration = 1000;  // at full speed at once, so only the turn rate limits the heading
    const int id = w.addAgent({0, 0, 0}, p);
    EXPECT_NEAR(w.heading(id).z, 1.0f, 1e-5f);  // a new agent faces +Z
    w.setSpeed(id, 3);
    w.setDestination(id, {40, 0, 0});
    run(w, 0.5f, {0, 0, 0});
    EXPECT_NEAR(w.yawDegrees(id), 45.0f, 4.0f);
    run(w, 1.0f, {0, 0, 0});
    EXPECT_NEAR(w.yawDegrees(id), 90.0f, 1.0f);
    EXPECT_NEAR(w.heading(id).x, 1.0f, 1e-3f);
}

TEST(NavAgent, IdsOfRemovedAgentsStayInvalid) {
    NavCrowdSettings s;
    s.maxAgents = 2;
    NavWorld w(s);
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    const int a = w.addAgent({0, 0, 0});
    const int b = w.addAgent({5, 0, 0});
    EXPECT_EQ(w.addAgent({10, 0, 0}), NavWorld::kNoAgent) << "past capacity";
    w.removeAgent(a);
    const int c = w.addAgent({-5, 0, 0});  // takes a's slot
    ASSERT_NE(c, NavWorld::kNoAgent);
    EXPECT_NE(c, a);
    EXPECT_FALSE(w.valid(a));
    EXPECT_TRUE(w.valid(c));
    // The stale id reaches nothing, in particular not the agent now in its slot.
    EXPECT_FALSE(w.setDestination(a, {20, 0, 0}));
    w.removeAgent(a);
    EXPECT_TRUE(w.valid(c));
    EXPECT_EQ(w.agentCount(), 2u);
    EXPECT_NEAR(w.position(c).x, -5.0f, 0.01f);
    // A rebuilt navmesh ends every agent.
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    EXPECT_FALSE(w.valid(b));
    EXPECT_FALSE(w.valid(c));
    EXPECT_EQ(w.agentCount(), 0u);
}

TEST(NavAgent, AgentOffTheGroundIsRefused) {
    NavWorld w;
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    EXPECT_EQ(w.addAgent({300, 0, 0}), NavWorld::kNoAgent);
    NavWorld empty;
    EXPECT_EQ(empty.addAgent({0, 0, 0}), NavWorld::kNoAgent);
}

TEST(NavCrowdLod, FarAgentsStepLessOftenButStillArrive) {
    NavWorld w;
    ASSERT_EQ(buildError(w, navtest::flatArea()), "");
    const NavCrowdSettings lod;
    std::vector<int> ids;
    for (int i = 0; i < 8; ++i) {
        const int id = w.addAgent({-40, 0, -35.0f + 10.0f * static_cast<float>(i)});
        w.setSpeed(id, 7);
        w.setDestination(id, {40, 0, -35.0f + 10.0f * static_cast<float>(i)});
        ids.push_back(id);
    }
    // The player is far away: every agent is in the last band.
    const glm::vec3 focus{2000, 0, 0};
    double stepped = 0;
    int frames = 0;
    float biggestStep = 0;
    glm::vec3 last = w.position(ids[0]);
    run(w, 30, focus, [&] {
        for (int id : ids)
            if (w.hasDestination(id)) return false;
        return true;
    }, [&] {
        stepped += w.lastUpdate().stepped;
        ++frames;
        // Between its steps an agent is still shown moving frame by frame, not jumping every few frames.
        const glm::vec3 p = w.position(ids[0]);
        biggestStep = std::max(biggestStep, flatDistance(p, last));
        last = p;
    });
    EXPECT_NEAR(stepped / frames, 8.0 / lod.lod[2].updateInterval, 0.5);
    EXPECT_LT(biggestStep, 1.5f * 7.0f * kFrame);
    for (int id : ids) EXPECT_LT(std::fabs(w.position(id).x - 40.0f), 0.3f);
}

}  // namespace
}  // namespace hunt
