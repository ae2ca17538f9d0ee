#pragma once
#include <cstdio>
#include <span>
#include <string_view>

#include "platform/core/EventSink.h"

namespace hunt {

// Prints each "log" event's text as one line (the window build shows its diagnostics on stderr).
class LogEcho : public EventSink {
public:
    explicit LogEcho(std::FILE* out) : out_(out) {}
    void event(std::string_view name, std::span<const EventField> fields) override;

private:
    std::FILE* out_;
};

}  // namespace hunt
