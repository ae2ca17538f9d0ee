/*
 * Keeps an object's name, tag and active state in step with the scene's indexes and the engine's
 * lists. An active change runs down the transform tree, and a new component is reported to the
 * engine. Searches and instantiate act on the current engine, while destroy goes through the
 * object's own scene.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace hunt {

GameObject::GameObject(Scene& scene, std::string name, uint32_t slot, uint32_t generation, uint64_t id)
    : scene_(scene), name_(std::move(name)), slot_(slot), generation_(generation), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // Must come before the assignment: the scene receives only the object, so name_ still has to
    // hold the old key. A removed object skips both index calls.
    if (!removed_) scene_.unindexName(this);
    name_ = std::move(name);
    if (!removed_) scene_.indexName(this);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    if (!removed_) scene_.unindexTag(this);
    tag_ = std::move(tag);
    if (!removed_) scene_.indexTag(this);
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_ || removed_) return;
    activeSelf_ = active;
    // A root has no parent to switch it off, so it counts as under an active one.
    const GameObject* p = transform_.parent();
    refreshActive(p ? p->activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged effective state cannot alter the children either, so the walk stops. A child
    // with activeSelf_ false stays off when its parent is switched on: true && false is still
    // false.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) c->onActiveChanged(now);
    if (!now) scene_.engine().objectDeactivated(*this);
    for (GameObject* child : transform_.children()) child->refreshActive(now);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before componentAttached, so the engine can already reach the object from
    // the component.
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    scene_.engine().componentAttached(*raw);
    return raw;
}

GameObject* GameObject::find(std::string_view name) { return Engine::current().scene().find(name); }

GameObject* GameObject::findWithTag(std::string_view tag) { return Engine::current().scene().findWithTag(tag); }

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::current().scene().findAllWithTag(tag, out);
    return out;
}

void GameObject::destroy(GameObject* object, float delay) {
    if (!object || object->removed()) return;
    // Zero or negative delays remove at once; positive ones wait in the engine's delayed list.
    if (delay <= 0)
        object->scene().remove(object);
    else
        object->scene().engine().removeLater(object, delay);
}

GameObject* GameObject::instantiate(const Prefab& prefab, vec3 position, quat rotation) {
    Engine& e = Engine::current();
    if (!e.sceneSource() || prefab.empty()) return nullptr;
    GameObject* o = e.sceneSource()->instantiate(e, prefab.resource, position, rotation);
    if (o)
        e.emit("spawn", {{"template", prefab.resource},
                         {"object", o->name()},
                         {"id", static_cast<int64_t>(o->id())},
                         {"pos", o->transform().position()}});
    return o;
}

}  // namespace hunt
