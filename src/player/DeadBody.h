#pragma once

namespace hunt {

// The dead bodies a felled stag can leave: indexes into its Health's `deadBodies`, whose templates
// ("…Dead0", "…Dead1", "…Dead2") tools/make-hunt-scene writes in this order (BODY_SHOT_BODIES and
// HEAD_SHOT_BODY there). A designer who wants shots to fall another way adds a body here and there.
struct DeadBody {
    // A body shot leaves one of the first kBodyShots bodies at random: lying on one side or the other.
    static constexpr int kBodyShots = 2;
    // A head shot always leaves this one: on its side and turned a little, so it reads as a clean kill.
    static constexpr int kHeadShot = 2;
};

}  // namespace hunt
