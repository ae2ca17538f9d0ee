// The script parser on hostile text (every line kind, names, numbers, limits). Seeds: fuzz/seeds/ScriptFuzz.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"
#include "game/GameTypes.h"
#include "platform/core/TypeRegistry.h"

using namespace hunt;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    const Script script = Script::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                        TypeRegistry::instance(), errors);
    for (const std::string& e : errors)
        if (e.size() > 1000) std::abort();  // a message quoting input at length
    for (const ScriptLine& line : script.lines())
        if (!(line.at >= 0) || line.duration < 0) std::abort();  // a checked line holds what the checks promise
    return 0;
}
