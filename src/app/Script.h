#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptLine.h"

namespace hunt {

class TypeRegistry;

// An input script: JSON Lines, one action per line, checked as a whole before a run starts.
class Script {
public:
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;  // a script file: a regular file of at most this
    static constexpr size_t kMaxLineBytes = 64 * 1024;         // one line

    // Parses script text. Every fault found is added to errors as "line N: what" (blank lines are
    // skipped; a malformed line, an unknown action, a missing or mistyped field, an unknown component
    // type or handler are faults). Types and handlers are looked up in registry.
    static Script parse(std::string_view text, const TypeRegistry& registry, std::vector<std::string>& errors);
    // Reads and parses a file; an unreadable file is one error naming it.
    static Script load(const std::string& path, const TypeRegistry& registry, std::vector<std::string>& errors);

    // The lines in file order.
    const std::vector<ScriptLine>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

private:
    std::vector<ScriptLine> lines_;
};

}  // namespace hunt
