/*
 * Stores only local poses and works out world values on demand by climbing the parents, so moving
 * a parent needs no update in its children. The world setters convert into the parent's space and
 * go through the local setters, which draw a new change number only when the value differs. Change
 * numbers follow the same scheme: each transform keeps its own, and a query takes the latest along
 * the chain.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

namespace hunt {

namespace {

// One counter for every transform of the process, so that a change anywhere is later than any
// change seen before it (engines on other threads draw from it too).
std::atomic<uint64_t> poseChanges{0};

}  // namespace

// fetch_add returns the old count, so the first change gets 1 and 0 means never changed. Relaxed
// order is enough because only the number itself matters, not the order of other memory.
void Transform::touch() { changed_ = poseChanges.fetch_add(1, std::memory_order_relaxed) + 1; }

// With changes 5 here, 9 on the parent and 7 above it, the result is 9 for a null ancestor and 5
// when the ancestor is the parent. An ancestor outside the chain acts like null.
uint64_t Transform::poseChangeBelow(const GameObject* ancestor) const {
    if (&owner_ == ancestor) return 0;
    uint64_t latest = changed_;
    for (const GameObject* p = parent_; p && p != ancestor; p = p->transform().parent_)
        latest = std::max(latest, p->transform().changed_);
    return latest;
}

glm::mat4 Transform::localToWorld() const {
    // Read from right to left: scale first, then rotation, then translation, with the parents'
    // matrices applied last.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->transform().localToWorld() * m : m;
}

vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return vec3(parent_->transform().localToWorld() * glm::vec4(localPosition_, 1));
}

void Transform::setPosition(vec3 world) {
    // The inverse exists only if no scale up the chain is zero.
    setLocalPosition(parent_ ? vec3(glm::inverse(parent_->transform().localToWorld()) * glm::vec4(world, 1)) : world);
}

quat Transform::rotation() const { return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(quat world) {
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->transform().rotation()) * world) : glm::normalize(world));
}

vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }

// Multiplies scales axis by axis and ignores rotations in between, so it is only approximate under
// a rotated, unevenly scaled parent.
vec3 Transform::lossyScale() const {
    return parent_ ? parent_->transform().lossyScale() * localScale_ : localScale_;
}

bool Transform::isChildOf(const GameObject* top) const {
    for (const GameObject* o = &owner_; o; o = o->transform().parent())
        if (o == top) return true;
    return false;
}

vec3 Transform::forward() const { return rotation() * vec3(0, 0, 1); }
vec3 Transform::up() const { return rotation() * vec3(0, 1, 0); }
vec3 Transform::right() const { return rotation() * vec3(1, 0, 0); }

void Transform::lookAt(vec3 worldPoint, vec3 worldUp) {
    const vec3 d = worldPoint - position();
    // A point this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, worldUp));
}

void Transform::rotate(vec3 localAxis, float degrees) {
    if (glm::length(localAxis) < 1e-9f) return;
    // Multiplying on the right turns about the object's own axis; rotateAround() multiplies on the
    // left to turn about a world axis.
    setLocalRotation(glm::normalize(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis))));
}

void Transform::rotateAround(vec3 point, vec3 axis, float degrees) {
    if (glm::length(axis) < 1e-9f) return;
    const quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Rotates the offset from the point: (1, 0, 0) turned 90 degrees about +Y through the origin
    // lands on (0, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == &owner_) return;
    // The world pose must be read before parent_ changes, since it is derived from the old chain.
    // World scale is not kept.
    const vec3 wp = position();
    const quat wr = rotation();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(&owner_);
    // Needed even when the local values stay equal, because a new parent alone can move the object
    // in the world and the setters below may see no difference.
    touch();
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
    }
    // A root has no parent to switch it off, so it counts as being under an active one.
    owner_.refreshActive(parent_ ? parent_->activeInHierarchy() : true);
}

GameObject* Transform::find(std::string_view childName) const {
    for (GameObject* c : children_)
        if (c->name() == childName) return c;
    return nullptr;
}

}  // namespace hunt
