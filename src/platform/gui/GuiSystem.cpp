/*
 * Builds each frame's pointer events from the input states and runs the GUI components once per
 * event, between a Layout and a Repaint pass. While a pass runs, a global pointer names this
 * system and the pass state names the component, which is how Gui's static calls reach them.
 * Depths and pressed buttons are remembered between passes, and a Repaint pass builds its items
 * aside before swapping them in. Input must have advanced to the new frame before gui() runs,
 * since presses come from its current and previous states.
 */
#include "platform/gui/GuiSystem.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"

namespace hunt {

namespace {
GuiSystem* g_running = nullptr;
}  // namespace

GuiSystem::GuiSystem(Engine& engine) : engine_(engine) {}

GuiSystem::~GuiSystem() {
    if (g_running == this) g_running = nullptr;
}

GuiSystem* GuiSystem::of(Engine& engine) { return engine.system<GuiSystem>(); }

GuiSystem* GuiSystem::running() { return g_running; }

void GuiSystem::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

int GuiSystem::screenWidth() const { return width_ > 0 ? width_ : engine_.config().screenWidth; }
int GuiSystem::screenHeight() const { return height_ > 0 ? height_ : engine_.config().screenHeight; }

void GuiSystem::collectEvents(std::vector<GuiEvent>& events) const {
    const InputSystem* input = InputSystem::of(engine_);
    if (!input) return;
    const InputState& now = input->current();
    const InputState& before = input->previous();
    bool mouseAsTouch = false;
    for (const Touch& t : now.touches) {
        if (t.id == -1) mouseAsTouch = true;
        if (t.phase == Touch::Phase::Began) events.push_back({GuiEvent::Type::PointerDown, t.position, t.id});
        if (t.phase == Touch::Phase::Ended) events.push_back({GuiEvent::Type::PointerUp, t.position, t.id});
    }
    // The previous frame counts too: a button release seen one frame after the mouse's touch has
    // ended would otherwise be a second PointerUp.
    for (const Touch& t : before.touches)
        if (t.id == -1) mouseAsTouch = true;
    if (mouseAsTouch) return;
    const bool held = now.mouseButtons.count(0) > 0, was = before.mouseButtons.count(0) > 0;
    if (held && !was) events.push_back({GuiEvent::Type::PointerDown, now.mousePosition, -1});
    if (!held && was) events.push_back({GuiEvent::Type::PointerUp, now.mousePosition, -1});
}

void GuiSystem::gui() {
    std::vector<GuiEvent> events;
    events.push_back({GuiEvent::Type::Layout});
    collectEvents(events);
    events.push_back({GuiEvent::Type::Repaint});
    passes_ = 0;
    // The touch controls (an input service) draw through the GUI while its passes run.
    InputSystem* input = InputSystem::of(engine_);
    TouchPainter* lent = input ? input->touchPainter() : nullptr;
    if (input) input->setTouchPainter(&touchPainter_);
    for (GuiEvent& e : events) {
        runPass(e);
        // Erased only after the pass, as the button needs the record to recognise its release, and
        // before Repaint, so this pointer no longer shows it held.
        if (e.type == GuiEvent::Type::PointerUp) down_.erase(e.pointer);
    }
    if (input) input->setTouchPainter(lent);
}

void GuiSystem::runPass(GuiEvent& event) {
    ++passes_;
    // A snapshot: onGUI may add or remove objects.
    std::vector<Behaviour*> users;
    for (Behaviour* b : engine_.guiBehaviours()) {
        const GameObject* o = b->gameObject();
        if (b->started() && b->enabled && !o->removed() && o->activeInHierarchy()) users.push_back(b);
    }
    auto depth = [&](const Behaviour* b) {
        // A component not yet run counts as depth 0; Layout records its real depth, which then
        // orders this frame's remaining passes.
        auto it = depthOf_.find(b);
        return it == depthOf_.end() ? 0 : it->second;
    };
    // Drawing goes under-first (larger depth first); pointer events go top-first.
    const bool topFirst = event.type == GuiEvent::Type::PointerDown || event.type == GuiEvent::Type::PointerUp;
    std::stable_sort(users.begin(), users.end(), [&](const Behaviour* a, const Behaviour* b) {
        return topFirst ? depth(a) < depth(b) : depth(a) > depth(b);
    });
    if (event.type == GuiEvent::Type::Repaint) building_.clear();
    GuiSystem* outer = g_running;
    g_running = this;
    for (Behaviour* b : users) {
        // An earlier component in this pass may have removed this one's object.
        if (b->gameObject()->removed()) continue;
        // Starting afresh keeps one component's matrix, depth and button count out of the next.
        pass_ = PassState{};
        pass_.event = &event;
        pass_.component = b;
        b->onGUI();
        depthOf_[b] = pass_.depth;
    }
    pass_ = PassState{};
    g_running = outer;
    if (event.type == GuiEvent::Type::Repaint) {
        // Under first: larger depth first, each component's own drawing in its order.
        std::stable_sort(building_.begin(), building_.end(),
                         [](const GuiDrawItem& a, const GuiDrawItem& b) { return a.depth > b.depth; });
        drawList_.swap(building_);
    }
}

void GuiSystem::draw(GuiDrawItem item) {
    if (!pass_.event || pass_.event->type != GuiEvent::Type::Repaint) return;
    // The depth at the moment of drawing counts, so setDepth affects only the items a component
    // draws after it.
    item.depth = pass_.depth;
    if (pass_.component) item.object = pass_.component->gameObject()->ref();
    building_.push_back(std::move(item));
}

bool GuiSystem::wentDownOnCurrentButton(int pointer) const {
    auto it = down_.find(pointer);
    // Both must match, because indices restart at 0 in each component.
    return it != down_.end() && it->second.component == pass_.component && it->second.button == pass_.buttonIndex;
}

void GuiSystem::noteDownOnCurrentButton(int pointer) { down_[pointer] = {pass_.component, pass_.buttonIndex}; }

bool GuiSystem::heldOnCurrentButton() const {
    for (const auto& [pointer, d] : down_)
        if (d.component == pass_.component && d.button == pass_.buttonIndex) return true;
    return false;
}

void GuiSystem::sceneUnloading() {
    // Keys and records are bare component addresses, which a new scene's component could reuse and
    // so inherit a depth or a held button.
    depthOf_.clear();
    down_.clear();
    drawList_.clear();
    building_.clear();
}

}  // namespace hunt
