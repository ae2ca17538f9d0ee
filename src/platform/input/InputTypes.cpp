/*
 * Enters each concrete touch behaviour in the type registry under its own class name;
 * TouchControl, being abstract, cannot be created and has no entry.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchLookArea.h"
#include "platform/input/TouchStick.h"

namespace hunt {

void registerInputTypes(TypeRegistry& registry) {
    registry.add<TouchControls>("TouchControls");
    registry.add<TouchStick>("TouchStick");
    registry.add<TouchLookArea>("TouchLookArea");
    registry.add<TouchButton>("TouchButton");
}

}  // namespace hunt
