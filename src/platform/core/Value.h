#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/core/Types.h"

namespace hunt {

// A bound on-screen button handler: the component type and handler name on one object.
struct HandlerLink {
    ObjectRef object;
    std::string type;
    std::string handler;
    bool operator==(const HandlerLink&) const = default;
};

// A loadable template, named by its resource name exactly as the game asks for it.
struct Prefab {
    std::string resource;
    bool empty() const { return resource.empty(); }
    bool operator==(const Prefab&) const = default;
};

// One reflected value: what content sets, what a trace shows and what an event carries.
using Value = std::variant<std::monostate, bool, int64_t, double, std::string, vec2, vec3, quat, Color, Rect,
                           ObjectRef, std::vector<ObjectRef>, std::vector<std::string>, std::vector<double>,
                           HandlerLink, std::vector<HandlerLink>, Prefab>;

}  // namespace hunt
