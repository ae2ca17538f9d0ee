#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace hunt {

// One named field of an engine event.
struct EventField {
    std::string_view key;
    Value value;
};

// Receives what the engine and its services report: scene loads, spawns, removals, log lines,
// settings writes, opened pages, ads, sounds, quit. The trace writer is one; tests add their own.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void event(std::string_view name, std::span<const EventField> fields) = 0;
};

}  // namespace hunt
