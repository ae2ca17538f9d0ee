#pragma once

namespace hunt {

// Registers every game component class (the one place that lists them all) and the platform's.
void registerGameTypes();

}  // namespace hunt
