#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The death marker of a stag: once the body hit zone sets Death, every frame it logs
// "Shooted", plays "death", holds the body still and has the stag removed 5 s after the first
// such frame (later requests never postpone that).
class DeathStag : public Behaviour {
public:
    bool Death = false;

    static void reflect(Reflect<DeathStag>& r) { r.field("Death", &DeathStag::Death); }
    void start() override { Death = false; }
    void update() override;
};

}  // namespace hunt
