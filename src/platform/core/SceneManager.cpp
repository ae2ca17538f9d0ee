/*
 * Checks a scene request, by index or by name, against the engine's scene list and passes the
 * matching index to the engine. A scene that is not listed is logged and requests nothing. The
 * active index and name come from the loaded scene, so a pending request does not show in them.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace hunt {

// Compares the entry's own index field, not its position, so entries may be unordered or have
// gaps. The pointer lasts only while entries is unchanged.
const SceneEntry* SceneList::byIndex(int index) const {
    for (const auto& e : entries)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneEntry* SceneList::byName(std::string_view name) const {
    for (const auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::loadScene(int index) {
    Engine& e = Engine::current();
    if (!e.sceneList().byIndex(index)) {
        e.emit("log", {{"text", "scene index " + std::to_string(index) + " is not in the scene list"}});
        return;
    }
    e.requestScene(index);
}

void SceneManager::loadScene(std::string_view name) {
    Engine& e = Engine::current();
    const SceneEntry* entry = e.sceneList().byName(name);
    if (!entry) {
        e.emit("log", {{"text", "scene \"" + std::string(name) + "\" is not in the scene list"}});
        return;
    }
    e.requestScene(entry->index);
}

int SceneManager::activeSceneIndex() { return Engine::current().scene().index; }

const std::string& SceneManager::activeSceneName() { return Engine::current().scene().name; }

}  // namespace hunt
