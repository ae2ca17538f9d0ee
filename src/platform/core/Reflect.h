#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace hunt {

// How one C++ field type maps to a reflected kind and a Value.
template <class M>
struct FieldTraits;

#define HUNT_FIELD_TRAITS(CppType, Kind, ValueType)                                       \
    template <>                                                                           \
    struct FieldTraits<CppType> {                                                         \
        static constexpr FieldKind kind = FieldKind::Kind;                                \
        static Value get(const CppType& v) { return Value(ValueType(v)); }                \
        static void set(CppType& m, const Value& v) {                                     \
            if (auto p = std::get_if<ValueType>(&v)) m = static_cast<CppType>(*p);        \
        }                                                                                 \
    };
HUNT_FIELD_TRAITS(bool, Bool, bool)
HUNT_FIELD_TRAITS(int32_t, Int, int64_t)
HUNT_FIELD_TRAITS(float, Float, double)
HUNT_FIELD_TRAITS(std::string, String, std::string)
HUNT_FIELD_TRAITS(vec2, Vec2, vec2)
HUNT_FIELD_TRAITS(vec3, Vec3, vec3)
HUNT_FIELD_TRAITS(quat, Rotation, quat)
HUNT_FIELD_TRAITS(Color, Color, Color)
HUNT_FIELD_TRAITS(Rect, Rect, Rect)
HUNT_FIELD_TRAITS(ObjectRef, Object, ObjectRef)
HUNT_FIELD_TRAITS(std::vector<ObjectRef>, ObjectList, std::vector<ObjectRef>)
HUNT_FIELD_TRAITS(std::vector<std::string>, StringList, std::vector<std::string>)
HUNT_FIELD_TRAITS(HandlerLink, Handler, HandlerLink)
HUNT_FIELD_TRAITS(std::vector<HandlerLink>, HandlerList, std::vector<HandlerLink>)
HUNT_FIELD_TRAITS(Prefab, Template, Prefab)
#undef HUNT_FIELD_TRAITS

template <>
struct FieldTraits<std::vector<float>> {
    static constexpr FieldKind kind = FieldKind::FloatList;
    static Value get(const std::vector<float>& v) { return Value(std::vector<double>(v.begin(), v.end())); }
    static void set(std::vector<float>& m, const Value& v) {
        if (auto p = std::get_if<std::vector<double>>(&v)) m.assign(p->begin(), p->end());
    }
};

template <class U>
struct FieldTraits<Ref<U>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static Value get(const Ref<U>& v) { return Value(v.object()); }
    static void set(Ref<U>& m, const Value& v) {
        const auto* p = std::get_if<ObjectRef>(&v);
        m = Ref<U>(p ? componentOf<U>(*p) : nullptr);
    }
};

const std::string& registeredTypeName(const std::type_info& type);

// The builder a component's static reflect() fills in: fields, handlers and static fields.
template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    template <class M>
    Reflect& field(std::string name, M T::*member) {
        FieldDesc d;
        d.name = std::move(name);
        d.kind = FieldTraits<M>::kind;
        if constexpr (requires { FieldTraits<M>::file; }) d.file = FieldTraits<M>::file;
        if constexpr (FieldTraits<M>::kind == FieldKind::Component) {
            using U = std::remove_cvref_t<decltype(std::declval<M>().operator->())>;
            d.componentTypeOf = [] { return registeredTypeName(typeid(std::remove_pointer_t<U>)); };
        }
        d.get = [member](const Component& c) { return FieldTraits<M>::get(static_cast<const T&>(c).*member); };
        d.set = [member](Component& c, const Value& v) { FieldTraits<M>::set(static_cast<T&>(c).*member, v); };
        info_.fields.push_back(std::move(d));
        return *this;
    }

    // The field declared last names a file of this kind (its value, or each item of a list).
    Reflect& names(FieldFile file) {
        info_.fields.back().file = file;
        return *this;
    }

    Reflect& handler(std::string name, void (T::*fn)()) {
        info_.handlers.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // A handler made from data (a table of levels, say): what it does is `call` on the component.
    template <class F>
        requires std::is_invocable_v<F, T&>
    Reflect& handler(std::string name, F call) {
        info_.handlers.push_back({std::move(name), [call](Component& c) { call(static_cast<T&>(c)); }});
        return *this;
    }

    template <class M>
    Reflect& staticField(std::string name, M* variable) {
        StaticDesc d;
        d.name = std::move(name);
        d.kind = FieldTraits<M>::kind;
        d.get = [variable] { return FieldTraits<M>::get(*variable); };
        d.set = [variable](const Value& v) { FieldTraits<M>::set(*variable, v); };
        d.initial = FieldTraits<M>::get(*variable);
        info_.statics.push_back(std::move(d));
        return *this;
    }

    // Scene content this component looks up at run time, so a content check can name what is missing.
    Reflect& requireObject(std::string name) {
        info_.requiredObjects.push_back(std::move(name));
        return *this;
    }
    // An object needed only by some uses of this component, named in words for the content check.
    Reflect& requireObjectFor(std::string name, std::string uses) {
        info_.requiredObjectsFor.push_back({std::move(name), std::move(uses)});
        return *this;
    }
    Reflect& requireTemplate(std::string resource) {
        info_.requiredTemplates.push_back(std::move(resource));
        return *this;
    }
    // What content may get wrong about the files a component names (see TypeInfo::checkFiles).
    Reflect& checkFiles(decltype(TypeInfo::checkFiles) check) {
        info_.checkFiles = std::move(check);
        return *this;
    }
    Reflect& requireTag(std::string tag) {
        info_.requiredTags.push_back(std::move(tag));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Which of the behaviour callbacks T overrides (an inherited callback names Behaviour's own).
template <class T>
constexpr uint8_t detectCallbacks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint8_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::start), void (Behaviour::*)()>) m |= kStart;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) m |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) m |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) m |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Behaviour::*)()>) m |= kOnGUI;
        return m;
    }
}

}  // namespace hunt
