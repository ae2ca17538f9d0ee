/*
 * While game time runs, asks the input system for mouse look on every update.
 */
#include "platform/kit/PlayerInput.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/input/InputSystem.h"

namespace hunt {

void PlayerInput::reflect(Reflect<PlayerInput>& r) {
    r.field("enabled", static_cast<bool PlayerInput::*>(&PlayerInput::enabled));
}

void PlayerInput::update() {
    Engine& engine = gameObject()->scene().engine();
    if (engine.clock().timeScale <= 0) return;  // a paused game: its dialogs want the cursor
    // The request is repeated each update rather than switched on once, so no matching release is
    // needed here.
    if (InputSystem* input = InputSystem::of(engine)) input->wantLook();
}

}  // namespace hunt
