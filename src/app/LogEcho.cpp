/*
 * Writes the string field keyed "text" of a "log" event to the stream, ignoring other events and
 * non-string values.
 */
#include "app/LogEcho.h"

#include <string>

namespace hunt {

void LogEcho::event(std::string_view name, std::span<const EventField> fields) {
    if (name != "log") return;
    for (const EventField& f : fields)
        if (const auto* text = std::get_if<std::string>(&f.value); text && f.key == "text")
            std::fprintf(out_, "%s\n", text->c_str());
}

}  // namespace hunt
