#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;
class Scene;

// The colour the screen is cleared to before a frame, seen where no camera draws: a scene of UI
// only, or round a camera whose viewport leaves part of the screen free. The first active object
// carrying one gives the scene's colour. A scene without one gets a muted hue of its own (from its
// name and index, the same on every run), so scenes still tell apart at a glance.
class ScreenBackground : public Component {
public:
    static void reflect(Reflect<ScreenBackground>& r);

    Color color{0.05f, 0.05f, 0.05f, 1};  // alpha is ignored: the screen is opaque

    // The colour a scene's frames are cleared to; dark grey while no scene is loaded (index < 0).
    static Color of(const Scene& scene);
};

}  // namespace hunt
