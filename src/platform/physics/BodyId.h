#pragma once
#include <cstdint>

namespace hunt {

// Names one body of a PhysicsWorld. Once the body is removed the id stays dead for good:
// a later body in the same slot carries a new generation, so it never answers to this id.
struct BodyId {
    uint32_t index = 0;       // slot in the world
    uint32_t generation = 0;  // 0 only in the default id, which names no body

    // True when the id was handed out by a world (the body may since have been removed).
    explicit operator bool() const { return generation != 0; }
    bool operator==(const BodyId&) const = default;
};

}  // namespace hunt
