/*
 * Turns the drawing and button calls made inside onGUI into draw items and presses, working on the
 * state of the GuiSystem whose pass is running. The matrix, depth and button count live there, so
 * they apply to later calls of the same component. A press spans two passes: the pointer-down pass
 * records which button took the pointer, and the pointer-up pass checks that record.
 */
#include "platform/gui/Gui.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiSystem.h"

namespace hunt {

namespace {

GuiSystem* system() {
    if (GuiSystem* s = GuiSystem::running()) return s;
    Engine* e = Engine::currentOrNull();
    return e ? GuiSystem::of(*e) : nullptr;
}

GuiSystem::PassState& state() {
    // Outside a pass, reads and writes land here; its event stays null, so current() answers
    // Layout.
    static GuiSystem::PassState outside;
    GuiSystem* s = GuiSystem::running();
    return s ? s->pass() : outside;
}

}  // namespace

glm::mat4 Gui::matrix() { return state().matrix; }
void Gui::setMatrix(const glm::mat4& m) { state().matrix = m; }
int Gui::depth() { return state().depth; }
void Gui::setDepth(int depth) { state().depth = depth; }

int Gui::screenWidth() {
    if (GuiSystem* s = system()) return s->screenWidth();
    Engine* e = Engine::currentOrNull();
    return e ? e->config().screenWidth : 0;
}

int Gui::screenHeight() {
    if (GuiSystem* s = system()) return s->screenHeight();
    Engine* e = Engine::currentOrNull();
    return e ? e->config().screenHeight : 0;
}

const GuiEvent& Gui::current() {
    static const GuiEvent layout;
    const GuiEvent* e = state().event;
    return e ? *e : layout;
}

Rect Gui::toScreen(const Rect& rect) {
    const glm::mat4& m = state().matrix;
    const vec4 a = m * vec4(rect.x, rect.y, 0, 1);
    const vec4 b = m * vec4(rect.x + rect.width, rect.y + rect.height, 0, 1);
    // Opposite corners are mapped and reordered, so a mirroring scale still gives a positive size.
    // With scale 2 and offset 10, {5, 5, 20, 10} becomes {20, 20, 40, 20}.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Gui::drawTexture(const Rect& rect, const std::string& texture, float alpha) {
    if (GuiSystem* s = GuiSystem::running()) s->draw({GuiDrawItem::Kind::Picture, toScreen(rect), texture, 0, ObjectRef(), alpha});  // depth and object: the system's
}

bool Gui::button(const Rect& rect, const GuiStyle& style) {
    GuiSystem* s = GuiSystem::running();
    if (!s) return false;
    GuiSystem::PassState& p = s->pass();
    const Rect screen = toScreen(rect);
    bool pressed = false;
    GuiEvent* e = p.event;
    if (e && !e->used) {
        if (e->type == GuiEvent::Type::PointerDown && screen.contains(e->position)) {
            s->noteDownOnCurrentButton(e->pointer);
            e->used = true;
        } else if (e->type == GuiEvent::Type::PointerUp && s->wentDownOnCurrentButton(e->pointer)) {
            // The release is used up even when it lands outside, where it counts as no press.
            e->used = true;
            pressed = screen.contains(e->position);
            if (pressed && !style.sound.empty() && p.component)
                AudioSystem::playEffect(*p.component->gameObject(), {.clip = style.sound});
        }
    }
    if (e && e->type == GuiEvent::Type::Repaint) {
        const bool held = s->heldOnCurrentButton() && !style.active.empty();
        s->draw({GuiDrawItem::Kind::Button, screen, held ? style.active : style.normal, 0, ObjectRef()});
    }
    // The count is the button's identity between passes, so it advances whatever the event;
    // skipping an earlier button between down and up would shift the match.
    ++p.buttonIndex;
    return pressed;
}

}  // namespace hunt
