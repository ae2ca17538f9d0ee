#pragma once
#include <optional>
#include <string_view>

namespace hunt {

// Something that carries named controls of its own (the on-screen touch controls). It answers
// for the names it carries and std::nullopt for the rest, which then come from the devices.
class ControlProvider {
public:
    virtual ~ControlProvider() = default;
    virtual std::optional<bool> button(std::string_view name, bool previousFrame) const = 0;
    virtual std::optional<float> axis(std::string_view name) const = 0;
};

}  // namespace hunt
