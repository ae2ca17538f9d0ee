#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

class GunBehaviour;

// The scope's click: sits beside the rifle's GunBehaviour and plays onSound when the scope goes
// up and offSound when it comes down, as sound effects (silent while the sound switch is off).
class ScopeSound : public Behaviour {
public:
    static void reflect(Reflect<ScopeSound>& r);

    std::string onSound = "scope_in.wav";
    std::string offSound = "scope_out.wav";
    float volume = 0.6f;

    void start() override;
    void lateUpdate() override;

private:
    Ref<GunBehaviour> gun_;
    bool wasZooming_ = false;
};

}  // namespace hunt
