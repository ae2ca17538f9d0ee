#pragma once
// One environment variable set (or removed) for as long as this lives, then put back as it was.
// Declare it before whatever reads the variable at its end (a window, say), so that goes first.
#include <cstdlib>
#include <optional>
#include <string>

namespace hunt::test {

class EnvVar {
public:
    // Sets `name` to `value`, or removes it when `value` is nullopt.
    EnvVar(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* v = std::getenv(name_.c_str())) saved_ = v;
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ~EnvVar() {
        if (saved_)
            setenv(name_.c_str(), saved_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace hunt::test
