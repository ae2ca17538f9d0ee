#pragma once
// Points SDL at its off-screen video driver for as long as it lives, then puts back whatever the
// environment said before. Declare it before the window it is for, so the window goes first.
#include "support/EnvVar.h"

namespace hunt::test {

class OffscreenVideo : public EnvVar {
public:
    OffscreenVideo() : EnvVar("SDL_VIDEODRIVER", "offscreen") {}
};

}  // namespace hunt::test
