/*
 * Eases a transform from a given start pose into the pose it was made with: awake saves the
 * target, then update feeds the elapsed time to pose until progress reaches 1.
 */
#include "platform/kit/FallPose.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hunt {

void FallPose::reflect(Reflect<FallPose>& r) {
    r.field("fromPosition", &FallPose::fromPosition)
        .field("fromRotation", &FallPose::fromRotation)
        .field("duration", &FallPose::duration);
}

void FallPose::awake() {
    // Read before pose(0) overwrites the transform, or the target pose would be lost.
    toPosition_ = transform().localPosition();
    toRotation_ = transform().localRotation();
    pose(0);
}

void FallPose::update() {
    if (progress_ >= 1) return;
    age_ += Time::deltaTime();
    // With a duration of 0 or less, the first update lands in the final pose.
    pose(duration > 0 ? std::min(1.0f, age_ / duration) : 1.0f);
}

void FallPose::pose(float t) {
    progress_ = t;
    // Half the time gives a quarter of the way: t = 0.5, fall = 0.25.
    const float fall = t * t;  // slow off the mark, fast at the end, like a toppling body
    transform().setLocalPosition(glm::mix(fromPosition, toPosition_, fall));
    transform().setLocalRotation(glm::slerp(eulerToQuat(fromRotation), toRotation_, fall));
}

}  // namespace hunt
