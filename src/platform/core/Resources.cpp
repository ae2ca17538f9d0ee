/*
 * Turns a resource name into a Prefab that holds only that name, once the engine's scene source
 * confirms such a template exists; nothing is built here.
 */
#include "platform/core/Resources.h"

#include <string>

#include "platform/core/Engine.h"

namespace hunt {

Prefab Resources::load(std::string_view resource) {
    Engine& e = Engine::current();
    if (e.sceneSource() && e.sceneSource()->hasTemplate(resource)) return Prefab{std::string(resource)};
    e.emit("log", {{"text", "no template named \"" + std::string(resource) + "\""}});
    return {};
}

}  // namespace hunt
