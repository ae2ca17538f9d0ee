#pragma once
#include <vector>

#include "platform/content/TreeSpec.h"

namespace hunt {

class Engine;
class GameObject;
class Scene;

// Builds a checked tree into an engine's scene: objects in creation order with their tags and
// local poses, then every component, then every field once the whole tree exists (references
// bound to the objects just built), then activation, and last awake() on every component.
class TreeBuilder {
public:
    // A world pose for the root of a template copy.
    struct Pose {
        vec3 position = vec3(0);
        quat rotation = quat(1, 0, 0, 0);
    };

    // Builds the tree; with a pose its first node is placed there (a template copy). References the
    // tree leaves open resolve in the scene. Returns the object of the first node, or null for none.
    static GameObject* build(Engine& engine, const TreeSpec& tree, const Pose* pose = nullptr);

private:
    static ObjectRef target(const TreeSpec::Ref& ref, const std::vector<GameObject*>& objects, const Scene& scene);
    static Value referenceValue(const TreeSpec::Field& field, const std::vector<GameObject*>& objects,
                                const Scene& scene);
    // The first object, in creation order and whatever its activation, that a path names.
    static GameObject* findInScene(const Scene& scene, std::string_view path);
};

}  // namespace hunt
