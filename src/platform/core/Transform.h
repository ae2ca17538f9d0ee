#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"

namespace hunt {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    // World-space position (units).
    vec3 position() const;
    void setPosition(vec3 world);
    // World-space rotation.
    quat rotation() const;
    void setRotation(quat world);
    vec3 eulerAngles() const;  // degrees

    // Pose relative to the parent (the world for a root object).
    vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(vec3 p) {
        if (p != localPosition_) localPosition_ = p, touch();
    }
    quat localRotation() const { return localRotation_; }
    void setLocalRotation(quat r) {
        if (r != localRotation_) localRotation_ = r, touch();
    }
    vec3 localScale() const { return localScale_; }
    void setLocalScale(vec3 s) {
        if (s != localScale_) localScale_ = s, touch();
    }

    // When this object's world pose last changed: a number from one counter that every change
    // of a local pose or a parent, anywhere, draws from (setting a pose to what it is is no change). It rises whenever the object's own
    // local pose, a parent's, or its place in the hierarchy changes, so a caller that keeps it
    // knows at once, without comparing poses, whether the object moved since.
    uint64_t poseChange() const { return poseChangeBelow(nullptr); }
    // The same for the object's pose relative to `ancestor`: the latest change of this object
    // and its parents below that ancestor (0 for the ancestor itself).
    uint64_t poseChangeBelow(const GameObject* ancestor) const;

    // World-space unit vectors of the object's axes (+Z forward, +Y up, +X right).
    vec3 forward() const;
    vec3 up() const;
    vec3 right() const;
    // Turns the object so its forward points at a world point, with world up as up.
    void lookAt(vec3 worldPoint, vec3 worldUp = vec3(0, 1, 0));
    // Turns the object by degrees about an axis in its own space.
    void rotate(vec3 localAxis, float degrees);
    // Turns and moves the object by degrees about a world axis through a world point.
    void rotateAround(vec3 point, vec3 axis, float degrees);
    // Local-to-world matrix.
    glm::mat4 localToWorld() const;
    vec3 lossyScale() const;

    GameObject* parent() const { return parent_; }
    // Re-parents keeping the world pose when keepWorld is set.
    void setParent(GameObject* parent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return children_; }
    // Whether this object is `top` or lies anywhere under it.
    bool isChildOf(const GameObject* top) const;
    // The direct child with that name, or null.
    GameObject* find(std::string_view childName) const;

    GameObject& gameObject() const { return owner_; }

private:
    friend class GameObject;
    friend class Scene;
    void touch();

    GameObject& owner_;
    GameObject* parent_ = nullptr;
    vec3 localPosition_ = vec3(0);
    quat localRotation_ = quat(1, 0, 0, 0);
    vec3 localScale_ = vec3(1);
    uint64_t changed_ = 0;
    std::vector<GameObject*> children_;
};

}  // namespace hunt
