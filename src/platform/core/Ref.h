#pragma once
#include <cassert>

#include "platform/core/ObjectRef.h"

namespace hunt {

// A handle to a component of type T: alive exactly as long as the object that carries it.
// Components are never removed from a live object, so the object handle is enough to tell.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);

    T* get() const { return object_.alive() ? component_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        T* c = get();
        assert(c && "component handle used after its object was removed");
        return c;
    }
    const ObjectRef& object() const { return object_; }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

template <class T>
Ref<T>::Ref(T* component)
    : object_(component ? component->gameObject() : nullptr), component_(component) {}

// The first component of type U on the referenced object, or null (defined with GameObject).
template <class U>
U* componentOf(const ObjectRef& object);

}  // namespace hunt
