#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace hunt {

template <class T>
class Reflect;

// Lets an object fall into the local pose it was made in: from the moment it is made it stands at
// `fromPosition` and `fromRotation` (local; an animal standing, say) and swings into its own pose
// (lying on its side) over `duration` seconds, gathering speed as a falling body does.
class FallPose : public Behaviour {
public:
    static void reflect(Reflect<FallPose>& r);

    vec3 fromPosition{0};  // local
    vec3 fromRotation{0};  // local, Euler degrees
    float duration = 0.6f; // seconds

    // 0 at the start, 1 once in its pose.
    float progress() const { return progress_; }

    void awake() override;
    void update() override;

private:
    void pose(float t);

    vec3 toPosition_{0};
    quat toRotation_{1, 0, 0, 0};
    float age_ = 0, progress_ = 0;
};

}  // namespace hunt
