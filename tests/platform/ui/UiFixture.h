#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSink.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace hunt::uitest {

// A component with handlers a button can be bound to; it counts what was called, in order.
class ClickCounter : public Behaviour {
public:
    std::vector<std::string> calls;
    UIButton* clearOnHit = nullptr;  // when set, Hit empties that button's handler list
    static void reflect(Reflect<ClickCounter>& r) {
        r.handler("Hit", &ClickCounter::hit).handler("Other", &ClickCounter::other);
    }
    void hit() {
        calls.push_back("Hit");
        if (clearOnHit) clearOnHit->onClick.clear();
    }
    void other() { calls.push_back("Other"); }
};

// Keeps the engine's log lines.
struct LogLines : EventSink {
    std::vector<std::string> lines;
    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name != "log") return;
        for (const auto& f : fields)
            if (f.key == "text") lines.push_back(std::get<std::string>(f.value));
    }
};

// An engine with the input system, then the UI system (the order the UI needs), and one counter.
struct UiFixture : ::testing::Test {
    Engine engine;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    ClickCounter* counter = nullptr;

    UiFixture() {
        registerUiTypes(TypeRegistry::instance());
        TypeRegistry::instance().add<ClickCounter>("UiTestClickCounter");
        input = engine.addSystem(std::make_unique<InputSystem>());
        ui = engine.addSystem(std::make_unique<UiSystem>(engine));
        counter = engine.scene().create("Counter")->addComponent<ClickCounter>();
    }

    HandlerLink link(const char* handler = "Hit") const {
        return HandlerLink{counter->gameObject()->ref(), "UiTestClickCounter", handler};
    }

    UIButton* button(const char* name, Rect rect, int depth = 0, GameObject* parent = nullptr) {
        auto* b = engine.scene().create(name, parent)->addComponent<UIButton>();
        b->rect = rect;
        b->depth = depth;
        b->onClick = {link()};
        return b;
    }

    void frame() { engine.frame(1.0 / 60); }

    // A finger down at one screen pixel this frame, up at another the next.
    void tap(vec2 down, vec2 up, int id = 3) {
        input->next().touches.push_back(Touch{id, down, Touch::Phase::Began});
        frame();
        for (Touch& t : input->next().touches)
            if (t.id == id) t = Touch{id, up, Touch::Phase::Ended};
        frame();
    }

    // The left mouse button down at one screen pixel this frame, up at another the next.
    void click(vec2 down, vec2 up) {
        input->next().mousePosition = down;
        input->next().mouseButtons.insert(0);
        frame();
        input->next().mousePosition = up;
        input->next().mouseButtons.erase(0);
        frame();
    }
};

}  // namespace hunt::uitest
