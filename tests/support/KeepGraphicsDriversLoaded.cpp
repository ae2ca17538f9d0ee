// The test process pins the graphics drivers before any test opens a window (see the header).
#include "app/GraphicsDriverPin.h"

namespace {
const bool pinned = (hunt::pinGraphicsDriversForLeakCheck(), true);
}  // namespace
