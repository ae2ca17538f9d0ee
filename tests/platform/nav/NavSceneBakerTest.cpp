#include "platform/nav/NavSceneBaker.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavFocus.h"
#include "platform/nav/NavSystem.h"

namespace hunt {
namespace {

// The crowd's focus comes from content (a NavFocus on the followed object), never from a tag the
// game happens to use: an object tagged "Player" without one is not the focus.
TEST(NavSceneBakerFocus, IsTheFirstActiveObjectCarryingANavFocus) {
    Engine engine;
    NavSystem* nav = engine.addSystem(std::make_unique<NavSystem>());
    NavSceneBaker baker(engine);
    engine.scene().create("Tagged")->setTag("Player");
    GameObject* asleep = engine.scene().create("Asleep");
    asleep->addComponent<NavFocus>();
    asleep->setActive(false);
    GameObject* hunter = engine.scene().create("Hunter");
    hunter->addComponent<NavFocus>();
    engine.scene().create("Later")->addComponent<NavFocus>();

    baker.sceneLoaded();
    EXPECT_EQ(nav->focusObject(), hunter);

    hunter->setActive(false);
    asleep->setActive(true);
    baker.sceneLoaded();
    EXPECT_EQ(nav->focusObject(), asleep);
}

TEST(NavSceneBakerFocus, IsNoneWithoutANavFocus) {
    Engine engine;
    NavSystem* nav = engine.addSystem(std::make_unique<NavSystem>());
    NavSceneBaker baker(engine);
    engine.scene().create("Player")->setTag("Player");
    baker.sceneLoaded();
    EXPECT_EQ(nav->focusObject(), nullptr);
}

}  // namespace
}  // namespace hunt
