/*
 * Checks when a PlayerInput makes the InputSystem want the mouse look, using real engine frames.
 * Each case builds its own engine, confirms that a live player wants the look, applies one change
 * and reads the answer after each of the next two frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/PlayerInput.h"

namespace hunt::test {
namespace {

TEST(PlayerInputLook, AsksForTheMouseOnlyWhileItPassesAndTimeRuns) {
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject& rig, PlayerInput&)> set;
        bool wanted;
    };
    // Each change gets the rig as well as the component, because some cases act on the object or
    // on its parent, the World object made below.
    const Case cases[] = {
        {"live and enabled", [](Engine&, GameObject&, PlayerInput&) {}, true},
        {"switched off", [](Engine&, GameObject&, PlayerInput& p) { p.enabled = false; }, false},
        {"its object off", [](Engine&, GameObject& rig, PlayerInput&) { rig.setActive(false); }, false},
        {"its parent off", [](Engine&, GameObject& rig, PlayerInput&) { rig.transform().parent()->setActive(false); }, false},
        {"time stopped", [](Engine& e, GameObject&, PlayerInput&) { e.clock().timeScale = 0; }, false},
        {"time slowed", [](Engine& e, GameObject&, PlayerInput&) { e.clock().timeScale = 0.25f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps a stopped clock or an inactive parent from leaking into
        // the next one.
        registerGameTypes();
        Engine engine;
        InputSystem* input = engine.addSystem(std::make_unique<InputSystem>());
        GameObject* world = engine.scene().create("World");
        GameObject* rig = engine.scene().create("Player", world);
        auto* player = rig->addComponent<PlayerInput>();
        // This frame runs before the change, so a later false comes from the change and not from
        // an input that never started.
        engine.frame(1.0 / 60);
        ASSERT_TRUE(input->lookWanted()) << "a live player looks";
        c.set(engine, *rig, *player);
        engine.frame(1.0 / 60);
        EXPECT_EQ(input->lookWanted(), c.wanted);
        engine.frame(1.0 / 60);
        EXPECT_EQ(input->lookWanted(), c.wanted) << "the answer is asked again every frame";
    }
}

}  // namespace
}  // namespace hunt::test
