/*
 * Owns the component class entries and indexes them by name and by C++ type. Both maps point at
 * heap entries held by types_, so those pointers survive the vector's growth.
 */
#include "platform/core/TypeRegistry.h"

namespace hunt {

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info, std::type_index type) {
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    // The key is a view of the entry's own name, so that name must not change after insertion. A
    // repeated name redirects the lookup to the newer entry, while the older one stays reachable
    // by type.
    byName_[raw->name] = raw;
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::resetStatics() const {
    for (const auto& t : types_)
        for (const auto& s : t->statics) s.set(s.initial);
}

const std::string& registeredTypeName(const std::type_info& type) {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string unknown = "?";
    const TypeInfo* info = TypeRegistry::instance().find(std::type_index(type));
    return info ? info->name : unknown;
}

}  // namespace hunt
