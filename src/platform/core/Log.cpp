/*
 * Passes log text to the current engine's sinks; without an engine it is dropped.
 */
#include "platform/core/Log.h"

#include <string>

#include "platform/core/Engine.h"

namespace hunt {

void Log::write(std::string_view text) {
    if (Engine* e = Engine::currentOrNull()) e->emit("log", {{"text", std::string(text)}});
}

}  // namespace hunt
