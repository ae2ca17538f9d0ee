#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/TypeInfo.h"

namespace hunt {

// The one table of component classes: name -> factory, fields and handlers.
// Content, scripts, traces and UI buttons all go through it.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Registers T under its content name; T::reflect(Reflect<T>&) declares fields and handlers.
    template <class T>
    TypeInfo& add(std::string name);

    // The entry for T; registers a bare entry (named after the C++ type) when T was never added.
    template <class T>
    const TypeInfo& of();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

    // Puts every static field back to its process-start value (tests; never the game itself).
    void resetStatics() const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string_view, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
TypeInfo& TypeRegistry::add(std::string name) {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it != byType_.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    TypeInfo* raw = info.get();
    info->create = [raw]() -> std::unique_ptr<Component> {
        auto c = std::make_unique<T>();
        c->setType(raw);
        return c;
    };
    info->callbacks = detectCallbacks<T>();
    info->isBehaviour = std::is_base_of_v<Behaviour, T>;
    Reflect<T> r(*info);
    T::reflect(r);
    return insert(std::move(info), std::type_index(typeid(T)));
}

template <class T>
const TypeInfo& TypeRegistry::of() {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it != byType_.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = typeid(T).name();
    info->callbacks = detectCallbacks<T>();
    info->isBehaviour = std::is_base_of_v<Behaviour, T>;
    return insert(std::move(info), std::type_index(typeid(T)));
}

}  // namespace hunt
