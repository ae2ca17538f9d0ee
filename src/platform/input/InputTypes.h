#pragma once

namespace hunt {

class TypeRegistry;

// Registers the touch controls: TouchControls, TouchStick, TouchLookArea and TouchButton.
void registerInputTypes(TypeRegistry& registry);

}  // namespace hunt
