/*
 * Drives an Animator's named boolean parameters inside a real Engine and checks what is accepted,
 * what is refused and what the trace shows. A test builds one component by reflection, changes it
 * with setBool, then reads it back through getBool and through the reflected "values" field. A
 * sink counts log lines, so the tests can tell a quiet success from a refusal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"

using namespace hunt;

namespace {

using Names = std::vector<std::string>;

struct LogCount : EventSink {
    int lines = 0;
    // The comparison adds 0 or 1, so events of other names leave the count alone.
    void event(std::string_view name, std::span<const EventField>) override { lines += name == "log"; }
};

struct AnimatorFixture : ::testing::Test {
    Engine engine;
    LogCount log;
    void SetUp() override {
        registerAnimTypes(TypeRegistry::instance());
        engine.addSink(&log);
    }
    // The log member is destroyed before the engine, so it must be detached first or the engine
    // would keep a dangling pointer.
    void TearDown() override { engine.removeSink(&log); }

    // As the content loader makes one: fields through reflection, then woken.
    Animator* rifle(Names parameters, Names values = {}) {
        const TypeInfo* type = TypeRegistry::instance().find("Animator");
        std::unique_ptr<Component> c = type->create();
        type->field("parameters")->set(*c, Value(std::move(parameters)));
        type->field("values")->set(*c, Value(std::move(values)));
        auto* a = static_cast<Animator*>(engine.scene().create("Rifle")->attach(std::move(c)));
        a->awake();
        return a;
    }
    Names traced(const Animator& a) { return std::get<Names>(a.type()->field("values")->get(a)); }
};

}  // namespace

TEST_F(AnimatorFixture, ParametersReadBackAndTheTraceListsTheTrueOnesInDeclaredOrder) {
    Animator* a = rifle({"shoot", "zoom", "walk", "aim", "aimY"});
    a->setBool("aim", true);
    a->setBool("shoot", true);
    a->setBool("walk", true);
    a->setBool("shoot", true);  // again: listed once
    EXPECT_TRUE(a->getBool("aim"));
    EXPECT_FALSE(a->getBool("zoom"));
    EXPECT_EQ(traced(*a), (Names{"shoot", "walk", "aim"}));
    a->setBool("shoot", false);
    a->setBool("zoom", false);  // already false
    EXPECT_FALSE(a->getBool("shoot"));
    EXPECT_EQ(traced(*a), (Names{"walk", "aim"}));
    EXPECT_EQ(log.lines, 0);
}

TEST_F(AnimatorFixture, AnUndeclaredParameterIsRefusedAndLoggedOnce) {
    Animator* a = rifle({"shoot", "zoom"});
    a->setBool("reload", true);
    a->setBool("reload", true);
    EXPECT_FALSE(a->getBool("reload"));
    EXPECT_TRUE(traced(*a).empty());
    EXPECT_EQ(log.lines, 1);
}

TEST_F(AnimatorFixture, ContentMaySetTheFirstValuesOfDeclaredParameters) {
    // "walk" is given twice and before "shoot", yet the trace lists it once and in declared order;
    // "fly" is not declared and costs the single log line.
    Animator* a = rifle({"shoot", "zoom", "walk"}, {"walk", "fly", "shoot", "walk"});
    EXPECT_EQ(traced(*a), (Names{"shoot", "walk"}));
    EXPECT_TRUE(a->getBool("walk"));
    EXPECT_EQ(log.lines, 1);  // "fly"
}
