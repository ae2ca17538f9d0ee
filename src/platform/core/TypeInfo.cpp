/*
 * Finds a class's field or handler by linear search; the first match wins, and the pointer lasts
 * only while that vector is unchanged.
 */
#include "platform/core/TypeInfo.h"

namespace hunt {

const FieldDesc* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const HandlerDesc* TypeInfo::handler(std::string_view n) const {
    for (const auto& h : handlers)
        if (h.name == n) return &h;
    return nullptr;
}

}  // namespace hunt
