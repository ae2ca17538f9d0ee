#pragma once
#include <string>

namespace hunt {

class GameObject;
class Transform;
struct TypeInfo;

// Anything attached to a scene object: platform services (camera, agent, label…) and game behaviours.
class Component {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return object_; }
    Transform& transform() const;
    // The class's registered content name ("Camera", "UILabel"…).
    const std::string& typeName() const;
    const TypeInfo* type() const { return type_; }

    // Called once the component's object and its whole tree are built and their fields set.
    virtual void awake() {}
    // Called when the object is removed or its scene unloads; the object is still readable.
    virtual void onDestroy() {}
    // Called when the object's active-in-hierarchy state changes.
    virtual void onActiveChanged(bool active) {}

    void setType(const TypeInfo* type) { type_ = type; }

private:
    friend class GameObject;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

}  // namespace hunt
