/*
 * Turns a tree of specifications into live objects in passes over the same node list, so that a
 * field can refer to an object that comes later in the file. References bound by index go straight
 * to the objects just made; those still open are searched by path in the scene. A reference that
 * fails here is logged and left empty, and the build goes on. The order of the passes matters:
 * awake() must find fields set and activation applied.
 */
#include "platform/content/TreeBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hunt {

GameObject* TreeBuilder::build(Engine& engine, const TreeSpec& tree, const Pose* pose) {
    Scene& scene = engine.scene();
    const size_t n = tree.nodes.size();
    if (n == 0) return nullptr;

    // 1. Objects, in file order, with their tags and local poses.
    std::vector<GameObject*> objects(n);
    size_t componentCount = 0;
    for (size_t i = 0; i < n; ++i) {
        const TreeSpec::Node& node = tree.nodes[i];
        // A parent must stand before its children in the list: objects[] is filled as the loop
        // runs, so a later parent would still read as null here.
        GameObject* o = scene.create(node.name, node.parent >= 0 ? objects[node.parent] : nullptr);
        if (!node.tag.empty()) o->setTag(node.tag);
        Transform& t = o->transform();
        t.setLocalPosition(node.position);
        t.setLocalRotation(node.rotation);
        t.setLocalScale(node.scale);
        objects[i] = o;
        componentCount += node.components.size();
    }
    // The pose replaces the root's position and rotation from the file, but its scale stays.
    // Setting local values gives a world pose because the first node has no parent.
    if (pose) {
        objects[0]->transform().setLocalPosition(pose->position);
        objects[0]->transform().setLocalRotation(pose->rotation);
    }

    // 2. Components, not yet woken.
    std::vector<Component*> made;
    // The list follows node order, then component order within a node. The field pass relies on
    // that order to match specifications to components.
    made.reserve(componentCount);
    for (size_t i = 0; i < n; ++i)
        for (const auto& c : tree.nodes[i].components) made.push_back(objects[i]->attach(c.type->create()));

    // 3. Fields, now that every object a reference may name exists.
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        for (const auto& c : tree.nodes[i].components) {
            // k moves once per component specification, in the same nested order that filled made.
            // Skipping a component without advancing k would set fields on the wrong one.
            Component& comp = *made[k++];
            for (const auto& f : c.fields) {
                if (!isReferenceKind(f.desc->kind)) {
                    f.desc->set(comp, f.value);
                    continue;
                }
                const Value v = referenceValue(f, objects, scene);
                f.desc->set(comp, v);
                // A field whose type is a base class was accepted on any component; say so if it found none.
                const auto* given = std::get_if<ObjectRef>(&v);
                // An empty reference is skipped here: it is either a deliberate null or a failure
                // that target() has already logged.
                if (f.desc->kind == FieldKind::Component && given && !given->empty()) {
                    const Value got = f.desc->get(comp);
                    const auto* held = std::get_if<ObjectRef>(&got);
                    if (!held || held->empty())
                        Log::write(f.refs[0].origin.file + ": " + f.refs[0].origin.pointer + ": \"@" + f.refs[0].path +
                                   "\" carries no component that field \"" + f.desc->name + "\" of \"" +
                                   c.type->name + "\" can hold");
                }
            }
        }
    }

    // 4. Activation.
    for (size_t i = 0; i < n; ++i)
        if (!tree.nodes[i].active) objects[i]->setActive(false);

    // 5. Awake, in creation order.
    for (Component* c : made)
        if (!c->gameObject()->removed()) c->awake();
    return objects[0];
}

// Tries the cheapest answer first: a node index, then an explicit null, then a search of the scene
// by path. An index is used without checking the component type, since TreeReader::resolve() does
// that when it binds the reference.
ObjectRef TreeBuilder::target(const TreeSpec::Ref& ref, const std::vector<GameObject*>& objects, const Scene& scene) {
    if (ref.node >= 0) return ObjectRef(objects[ref.node]);
    if (ref.isNull()) return {};
    // Left open by a template: the scene the copy is built into decides.
    GameObject* o = findInScene(scene, ref.path);
    if (!o) {
        Log::write(ref.origin.file + ": " + ref.origin.pointer + ": reference \"@" + ref.path +
                   "\" names no object of the scene");
        return {};
    }
    // The type is tested on the first object the path finds; a later object with the same path is
    // not tried.
    if (!ref.type.empty() && !o->getComponent(ref.type)) {
        Log::write(ref.origin.file + ": " + ref.origin.pointer + ": \"@" + ref.path + "\" names an object without a \"" +
                   ref.type + "\" component");
        return {};
    }
    return ObjectRef(o);
}

Value TreeBuilder::referenceValue(const TreeSpec::Field& field, const std::vector<GameObject*>& objects,
                                  const Scene& scene) {
    auto link = [&](const TreeSpec::Ref& r) {
        if (r.isNull()) return HandlerLink{};
        // If the target is not found, the link still carries its type and handler name, with an
        // empty object.
        return HandlerLink{target(r, objects, scene), r.type, r.handler};
    };
    switch (field.desc->kind) {
        case FieldKind::Object:
        case FieldKind::Component: return target(field.refs[0], objects, scene);
        case FieldKind::ObjectList: {
            std::vector<ObjectRef> out;
            out.reserve(field.refs.size());
            // A failed reference keeps its place as an empty entry, so the list has as many items
            // as the file gave.
            for (const auto& r : field.refs) out.push_back(target(r, objects, scene));
            return out;
        }
        case FieldKind::Handler: return link(field.refs[0]);
        case FieldKind::HandlerList: {
            std::vector<HandlerLink> out;
            out.reserve(field.refs.size());
            for (const auto& r : field.refs) out.push_back(link(r));
            return out;
        }
        default: return {};
    }
}

// For "A/B/C", first is "A" and rest is "B/C"; the loop steps to child "B", cuts rest to "C",
// steps again and stops. A path without a slash is matched by name alone.
GameObject* TreeBuilder::findInScene(const Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* o : scene.objects()) {
        if (o->removed() || o->name() != first) continue;
        GameObject* cur = o;
        if (slash != std::string_view::npos) {
            std::string_view rest = path.substr(slash + 1);
            while (cur) {
                const size_t next = rest.find('/');
                cur = cur->transform().find(rest.substr(0, next));
                if (next == std::string_view::npos) break;
                rest.remove_prefix(next + 1);
            }
        }
        // A null here means that the remaining path failed under this object, so the search goes
        // on with the next one of the same first name.
        if (cur) return cur;
    }
    return nullptr;
}

}  // namespace hunt
