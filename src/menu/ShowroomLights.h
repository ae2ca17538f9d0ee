#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace hunt {

class GunStoreManager;

// The showroom's lighting and view: each rifle stands on a plinth under a lamp (a SpotLight), and
// only the lamp over the rifle the gun store has chosen (GunStoreManager's GunNo, the one whose
// description shows) is on; the others fade out as it fades in. The view glides sideways to
// stand square in front of the chosen rifle, so that it is the one in the middle of the screen.
class ShowroomLights : public Behaviour {
public:
    Ref<GunStoreManager> store;      // the gun store whose choice it follows
    std::vector<ObjectRef> lamps;    // the lamps over rifles 1 to 5, each with a SpotLight
    ObjectRef view;                  // the camera's object, which glides along X
    float litIntensity = 2.0f;       // the chosen rifle's lamp
    float fadeSpeed = 5;             // intensity per second the lamps change by
    float glide = 6;                 // how quickly the view closes on the chosen rifle (per second)

    static void reflect(Reflect<ShowroomLights>& r);
    void update() override;
};

}  // namespace hunt
