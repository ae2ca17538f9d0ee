#pragma once
#include <string_view>

namespace hunt {

// The diagnostic log: each line becomes a "log" event (the trace shows it; the window build prints it).
class Log {
public:
    static void write(std::string_view text);
};

}  // namespace hunt
