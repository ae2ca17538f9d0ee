#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace hunt {

class Scene;

// A named, taggable object of the loaded scene. Its scene owns it; others keep an ObjectRef.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, uint32_t slot, uint32_t generation, uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);  // "" is untagged
    // Whether the object itself is switched on, and whether it and all its parents are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Removed: no longer found, counted or called; memory goes at the frame's flush.
    bool removed() const { return removed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // A number naming this object for the whole run, never given to another.
    uint64_t id() const { return id_; }
    ObjectRef ref() const { return ObjectRef(this); }
    Scene& scene() const { return scene_; }

    // The first component of type T (or derived from it), or null.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component whose registered type name is typeName, or null.
    Component* getComponent(std::string_view typeName) const;
    // Adds a component made in code; it is woken (awake) at once.
    template <class T>
    T* addComponent();
    // Attaches a component without waking it (the content loader wakes whole trees after setting fields).
    Component* attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide searches of the current engine's scene (active objects only).
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    // Removes an object (and its children) now, or after delay seconds of game time.
    // A second request never postpones the first.
    static void destroy(GameObject* object, float delay = 0);
    // A copy of a loadable template at a world position and orientation; null if it does not resolve.
    static GameObject* instantiate(const Prefab& prefab, vec3 position, quat rotation);

private:
    friend class Scene;
    friend class ObjectRef;
    friend class Transform;
    void refreshActive(bool parentActive);

    Scene& scene_;
    std::string name_;
    std::string tag_;
    uint32_t slot_;
    uint32_t generation_;
    uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace hunt

#include "platform/core/TypeRegistry.h"

namespace hunt {
template <class T>
T* GameObject::addComponent() {
    const TypeInfo& info = TypeRegistry::instance().of<T>();
    auto c = std::make_unique<T>();
    c->setType(&info);
    T* raw = c.get();
    attach(std::move(c));
    raw->awake();
    return raw;
}

template <class U>
U* componentOf(const ObjectRef& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<U>() : nullptr;
}
}  // namespace hunt
