/*
 * Holds boolean parameters as the list of names that are true; a declared name missing from the
 * list is false. The list keeps each name once and in declared order, whatever order the calls
 * come in, because awake passes content's values through setBool as well. Undeclared names change
 * nothing, read as false and are logged once each.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace hunt {

void Animator::reflect(Reflect<Animator>& r) {
    r.field("parameters", &Animator::parameters).field("values", &Animator::values_);
}

void Animator::awake() {
    // Content's first values: keep the declared ones, once each, in declared order.
    const std::vector<std::string> initial = std::move(values_);
    // The list must start empty, since setBool leaves a name that is already present where it
    // stands.
    values_.clear();
    for (const std::string& name : initial) {
        if (!declared(name))
            logUndeclared(name);
        else
            setBool(name, true);
    }
}

bool Animator::declared(std::string_view name) const {
    return std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

void Animator::logUndeclared(const std::string& name) const {
    if (std::find(logged_.begin(), logged_.end(), name) != logged_.end()) return;
    logged_.push_back(name);
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Log::write("Animator on '" + owner + "': no parameter named '" + name + "'");
}

void Animator::setBool(const std::string& name, bool value) {
    if (!declared(name)) {
        logUndeclared(name);
        return;
    }
    const auto it = std::find(values_.begin(), values_.end(), name);
    if (!value) {
        if (it != values_.end()) values_.erase(it);
        return;
    }
    if (it != values_.end()) return;
    // Insert before the first true parameter declared after this one.
    const auto rank = [&](const std::string& n) { return std::find(parameters.begin(), parameters.end(), n); };
    // Rank is the name's place in parameters. With A, B, C declared and A, C true, setting B finds
    // C as the first of higher rank and goes in before it; when none ranks higher, the name goes
    // at the end.
    const auto mine = rank(name);
    const auto at = std::find_if(values_.begin(), values_.end(), [&](const std::string& v) { return rank(v) > mine; });
    values_.insert(at, name);
}

bool Animator::getBool(const std::string& name) const {
    if (!declared(name)) {
        logUndeclared(name);
        return false;
    }
    return std::find(values_.begin(), values_.end(), name) != values_.end();
}

}  // namespace hunt
