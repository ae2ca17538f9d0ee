#include "platform/kit/PlayerInput.h"

#include "platform/core/Reflect.h"

namespace hunt {

void PlayerInput::reflect(Reflect<PlayerInput>& r) {
    r.field("enabled", static_cast<bool PlayerInput::*>(&PlayerInput::enabled));
}

}  // namespace hunt
