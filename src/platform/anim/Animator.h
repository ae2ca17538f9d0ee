#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace hunt {

template <class T>
class Reflect;

// Named boolean parameters that game code sets and pose code reads (the rifle's recoil on
// "shoot", raised sights on "zoom", sway on "walk", lag on "aim" and "aimY"). It poses nothing
// itself: whatever poses a model reads getBool (or trueParameters) each step.
class Animator : public Component {
public:
    static void reflect(Reflect<Animator>& r);

    std::vector<std::string> parameters;  // the declared parameter names; others are refused

    // Sets a declared parameter; an undeclared name changes nothing and is logged once per animator.
    void setBool(const std::string& name, bool value);
    // A declared parameter's value; false for an undeclared one (logged once per animator).
    bool getBool(const std::string& name) const;
    // The parameters that are true, in declared order (reflected as "values"; content may set the first ones).
    const std::vector<std::string>& trueParameters() const { return values_; }

    void awake() override;

private:
    bool declared(std::string_view name) const;
    void logUndeclared(const std::string& name) const;

    std::vector<std::string> values_;
    mutable std::vector<std::string> logged_;
};

}  // namespace hunt
