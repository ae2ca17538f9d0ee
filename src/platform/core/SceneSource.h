#pragma once
#include <string>
#include <string_view>

#include "platform/core/Types.h"

namespace hunt {

class Engine;
class GameObject;

// One entry of a scene list: its index, name and content file.
struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;
};

// Builds scenes and template copies from content; the engine asks it at scene loads and instantiates.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Builds the scene at that list index into the engine's (empty) scene; false with a message on failure.
    virtual bool buildScene(Engine& engine, const SceneEntry& entry, std::string& error) = 0;
    // Whether a template of that resource name exists.
    virtual bool hasTemplate(std::string_view resource) const = 0;
    // Builds a copy of a template at a world pose and wakes it; null when it does not resolve.
    virtual GameObject* instantiate(Engine& engine, std::string_view resource, vec3 position, quat rotation) = 0;
};

}  // namespace hunt
