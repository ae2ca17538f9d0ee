/*
 * Drives a NavMeshAgent through whole engine frames and checks that its object moves as told. The
 * component's speed and destination go in, the NavSystem runs a crowd agent for it, and the
 * resulting position and facing come back on the stag's transform. The tests also change that
 * transform from outside, switch the agent off and on, remove it, and send it before a mesh
 * exists. Nearly all of them call bake first, since without a navmesh the agent stands still.
 */
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavTestScene.h"
#include "platform/nav/NavTypes.h"

namespace hunt {
namespace {

using navtest::flatDistance;

// A stag on a flat 120 x 120 area, driven through a real engine frame.
struct AgentFixture : ::testing::Test, EventSink {
    Engine engine;
    NavSystem* nav = nullptr;
    GameObject* stag = nullptr;
    NavMeshAgent* agent = nullptr;
    std::vector<std::string> logs;

    // Keeps only the text of log events; std::get throws if a text field holds something other
    // than a string.
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name != "log") return;
        for (const EventField& f : fields)
            if (f.key == "text") logs.push_back(std::get<std::string>(f.value));
    }
    void SetUp() override {
        registerNavTypes(TypeRegistry::instance());
        engine.addSink(this);
        nav = engine.addSystem(std::make_unique<NavSystem>());
        stag = engine.scene().create("Stag");
        stag->transform().setLocalPosition({-20, 0, 0});
        agent = stag->addComponent<NavMeshAgent>();
        agent->speed = 7;
    }
    // The fixture registers itself as a sink in SetUp, so it takes itself out before it is
    // destroyed.
    void TearDown() override { engine.removeSink(this); }
    void bake() {
        std::string error;
        ASSERT_TRUE(nav->bake(navtest::flatArea(), {}, "", &error)) << error;
    }
    void run(float seconds) {
        // Counts whole frames and drops a fraction: run(0.1f) is 6 frames.
        for (int n = static_cast<int>(seconds * 60); n > 0; --n) engine.frame(1.0 / 60);
    }
    vec3 where() const { return stag->transform().position(); }
};

TEST_F(AgentFixture, WalksItsObjectToTheDestinationFacingItsWay) {
    bake();
    agent->destination = {20, 0, 10};
    run(1);
    EXPECT_TRUE(agent->hasDestination());
    const vec3 v = agent->velocity();
    ASSERT_GT(glm::length(v), 5.0f);
    EXPECT_GT(glm::dot(stag->transform().forward(), v / glm::length(v)), 0.99f) << "faces the way it walks";
    // The way is about 41 units, some 6 seconds at speed 7, so 9 seconds in all leave time to
    // speed up and brake.
    run(8);
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_LT(flatDistance(where(), {20, 0, 10}), 0.2f);
}

TEST_F(AgentFixture, SpeedAndDestinationSetEachFrameTakeEffect) {
    bake();
    agent->speed = 0;
    agent->destination = {20, 0, 0};
    run(1);
    EXPECT_LT(flatDistance(where(), {-20, 0, 0}), 1e-3f) << "speed 0 stands";
    agent->speed = 7;
    run(2);
    // Two seconds at speed 7 cover at most about 14 units from x -20; more than 10 are required,
    // which allows for the start.
    EXPECT_GT(where().x, -10.0f);
    agent->destination = {-20, 0, 20};  // changes its mind
    run(10);
    EXPECT_LT(flatDistance(where(), {-20, 0, 20}), 0.2f);
}

TEST_F(AgentFixture, CodeMovingOrTurningTheObjectIsKept) {
    bake();
    run(0.2f);
    stag->transform().setPosition({0, 0, 30});  // a teleport by game code
    agent->destination = {10, 0, 30};
    run(0.1f);
    // Six frames at speed 7 are 0.7 units, so within 1 means it neither snapped back nor jumped
    // ahead.
    EXPECT_LT(flatDistance(where(), {0, 0, 30}), 1.0f) << "walks on from where code put it";
    run(5);
    EXPECT_LT(flatDistance(where(), {10, 0, 30}), 0.2f);
    // Standing, it is turned by code (to face the player): the facing stays.
    const quat facing = glm::angleAxis(glm::radians(-90.0f), vec3(0, 1, 0));
    stag->transform().setRotation(facing);
    run(1);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::fabs(glm::dot(stag->transform().rotation(), facing)), 0.9999f);
}

TEST_F(AgentFixture, DisabledInactiveOrRemovedAgentsLeaveTheCrowd) {
    bake();
    agent->destination = {20, 0, 0};
    run(1);
    ASSERT_EQ(nav->world().agentCount(), 1u);
    // Both ways run on the same agent during one walk, and the destination is not set again, so
    // the arrival below shows that it outlived both pauses.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "disabled" : "inactive");
        if (way == 0) agent->enabled = false;
        else stag->setActive(false);
        run(0.1f);
        EXPECT_EQ(nav->world().agentCount(), 0u);
        EXPECT_FALSE(agent->isOnNavMesh());
        // Read after the agent has left the crowd; the exact comparison a second later shows that
        // nothing moves the object any more.
        const vec3 stopped = where();
        run(1);
        EXPECT_EQ(where(), stopped);
        if (way == 0) agent->enabled = true;
        else stag->setActive(true);
        run(0.1f);
        EXPECT_EQ(nav->world().agentCount(), 1u);
        EXPECT_LT(flatDistance(where(), stopped), 1.0f) << "rejoins where it stood";
    }
    run(8);
    EXPECT_LT(flatDistance(where(), {20, 0, 0}), 0.2f) << "and still goes where it was sent";
    engine.scene().remove(stag);
    run(0.1f);
    EXPECT_EQ(nav->world().agentCount(), 0u);
    // The crowd and the system's own list of components are separate, and the removed stag must be
    // gone from both.
    EXPECT_TRUE(nav->agents().empty());
}

TEST_F(AgentFixture, AgentSentBeforeTheNavmeshExistsGoesOnceItIsBaked) {
    // Set through the method here, where other tests write the field. The order has to last
    // through a second of frames without a mesh.
    agent->setDestination({10, 0, 5});
    run(1);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(where(), vec3(-20, 0, 0));
    bake();
    run(8);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(flatDistance(where(), {10, 0, 5}), 0.2f);
}

TEST_F(AgentFixture, AgentOffTheGroundIsLoggedOnce) {
    bake();
    GameObject* lost = engine.scene().create("LostStag");
    // Far outside the 120 x 120 area, so there is no ground to join.
    lost->transform().setLocalPosition({500, 0, 0});
    lost->addComponent<NavMeshAgent>();
    // Some 60 frames give the agent many chances to repeat its message, yet one line is expected.
    run(1);
    int lines = 0;
    for (const std::string& l : logs) lines += l.find("NavMeshAgent on 'LostStag': no navmesh ground near") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(lost->transform().position(), vec3(500, 0, 0));
}

}  // namespace
}  // namespace hunt
