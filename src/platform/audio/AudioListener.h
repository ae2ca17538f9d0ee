#pragma once
#include "platform/core/Behaviour.h"

namespace hunt {

template <class T>
class Reflect;

// The ears of the scene: placed sources (AudioSource::spatial, and placed one-off sounds) are
// panned and faded by where they are from this object, which is usually on the main camera. The
// first listener that is enabled and active hears; while none is (its object deactivated by a
// pause, say) sounds are placed from where the last one was; before any has been on in the scene,
// placed sounds sound from the middle at full strength.
class AudioListener : public Behaviour {
public:
    static void reflect(Reflect<AudioListener>& r);
    // `enabled` (Behaviour's) is its only field.

    void awake() override;
    void onDestroy() override;
};

}  // namespace hunt
