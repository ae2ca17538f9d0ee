#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneSource.h"

namespace hunt {

// The build's scene list and scene loading; a requested load swaps in at the frame's flush.
class SceneManager {
public:
    static void loadScene(int index);
    static void loadScene(std::string_view name);  // an unknown name logs and loads nothing
    // List index of the loaded scene.
    static int activeSceneIndex();
    static const std::string& activeSceneName();
};

// The list itself, owned by the engine.
struct SceneList {
    std::vector<SceneEntry> entries;
    const SceneEntry* byIndex(int index) const;
    const SceneEntry* byName(std::string_view name) const;
};

}  // namespace hunt
